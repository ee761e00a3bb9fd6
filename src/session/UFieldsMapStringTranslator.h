#pragma once

#include <QString>

class TDestOptions;
class TSourceOptions;

// Converts between the column choice of one source and one destination and the fields map
// text a session file stores for a source table: one entry per source column, in table
// order, "selected;source column;destination field;format;flag".
class TFieldsMapStringTranslator {
public:
    // Neither is owned.
    void SetOptions(TSourceOptions* source, TDestOptions* dest);

    // The k-th selected source column goes into the k-th destination field.
    QString BuildMapText() const;
    // Replaces the source's column selection and the destination's fields by the map's.
    // Throws for an entry of fewer than three parts or without a boolean first part.
    void ApplyMapText(const QString& text) const;

private:
    TSourceOptions* FSource = nullptr;
    TDestOptions* FDest = nullptr;
};
