#pragma once

#include <QString>

// Base of every class that is created by name or checked by a cast: it knows its own
// class name, which error messages show.
class TObject {
public:
    virtual ~TObject() = default;
    // The class name as written in the code ("TPostgresDBHelper").
    QString ClassName() const;
};
