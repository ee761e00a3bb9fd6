#pragma once

#include <QRegularExpression>
#include <array>

// The runs of f (one to twelve) by which format names write fraction digits, longest first:
// replacing them in this order turns every run into one mask element.
class TFractionNotation {
public:
    struct TRun {
        int Digits;
        QRegularExpression Pattern;
    };
    static const std::array<TRun, 12>& Runs();
};
