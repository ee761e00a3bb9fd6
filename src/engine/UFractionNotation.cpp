/*
 * Builds the f-run patterns once, on the first call, and returns that same array on every call.
 */
#include "engine/UFractionNotation.h"

const std::array<TFractionNotation::TRun, 12>& TFractionNotation::Runs() {
    static const std::array<TRun, 12> runs = [] {
        std::array<TRun, 12> result;
        for (int i = 0; i < 12; ++i) {
            // i = 0 gives f{12} and i = 11 gives f{1}, so the longest run comes first.
            const int digits = 12 - i;
            result[i] = {digits, QRegularExpression(QStringLiteral("(f{%1})").arg(digits))};
            result[i].Pattern.optimize();
        }
        return result;
    }();
    return runs;
}
