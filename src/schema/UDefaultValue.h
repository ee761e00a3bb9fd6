#pragma once

#include <QString>
#include <optional>

// Reads column default texts: tells the few kinds a table creator can carry to another
// database (a current-time function, a number, a date or date-time literal) from plain text.
class TDefaultValue {
public:
    // now(), CURRENT_TIMESTAMP, CURRENT_DATE, LOCALTIMESTAMP, sysdate and their kin, in any
    // case, with an optional precision: CURRENT_TIMESTAMP(3).
    static bool IsCurrentTimeFunction(const QString& value);
    // A plain decimal number: optional sign, digits with an optional fraction, optional exponent.
    static bool IsNumber(const QString& value);

    // An ISO date ("2020-01-31"), or date and time with optional fraction and offset
    // ("2020-01-31 10:00:00.5+02").
    struct TDateTimeLiteral {
        QString Date;      // yyyy-mm-dd
        QString Time;      // hh:mi:ss[.f]; empty for a plain date
        QString Offset;    // +hh:mm or -hh:mm; empty without one
    };
    static std::optional<TDateTimeLiteral> ParseDateTime(const QString& value);

    // A default expression a table of the same kind of database takes as the source wrote it
    // (a function call, an expression), marked so that no creator reads it as a text literal.
    static QString AsWritten(const QString& expression);
    // The expression AsWritten marked, or nothing for any other value.
    static std::optional<QString> WrittenExpression(const QString& value);
};
