#pragma once

#include <QString>

class QWidget;

// What the source pages tell the user, through the notifier of the page that holds the
// control concerned.
class TSourceMessages {
public:
    static void Show(QWidget& control, const QString& text);
    // A failed check: puts the focus on the control at fault, then tells why.
    static void FailCheck(QWidget& control, const QString& text);
};
