#pragma once

#include "dbaccess/UFieldKind.h"
#include "engine/UDateFormatDetector.h"
#include "engine/UDateLocaleTranslator.h"
#include "engine/UFormatLocale.h"
#include "platform/UObject.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <vector>
#include <QString>
#include <QStringList>
#include <optional>

// Sample records of a source: one list of value texts per record, in column order.
using TSampleRows = QList<QStringList>;

// Detects the shape of date and time texts, turns the detected format name into the
// destination database's mask and conversion template, and normalises each value before it
// is bound or written. This base leaves names, masks and values as they are; each database
// type has its own subclass, created by name.
//
// Format names, masks and templates:
//   format name  "yyyy-mm-dd hh24:mi:ss.ffffff"   (what the detector reports)
//   mask         "YYYY-MM-DD HH24:MI:SS.FF6"      (ToDBFormat of a name; what columns store)
//   template     a bare mask, or an expression in which "ParamName" stands for the value.
class TDateFormatParser : public TObject {
public:
    static inline const QString kAutoDetect = QStringLiteral("Auto Detect");
    static inline const QString kDetectPerRecord = QStringLiteral("detect per record");
    static inline const QString kParamName = QStringLiteral("ParamName");

    // Takes month names, AM/PM markers and the decimal separator from the user's locale.
    TDateFormatParser();
    explicit TDateFormatParser(const TFormatLocale& locale);
    ~TDateFormatParser() override;
    TDateFormatParser(const TDateFormatParser&) = delete;
    TDateFormatParser& operator=(const TDateFormatParser&) = delete;

    // The detector's format name of a value; forgets which formats carry local words.
    QString DetectFormat(const QString& value);
    // The mask of a value's format; the default mask when nothing matches.
    virtual QString DetectDBFormat(const QString& value);
    // The mask of "yyyy-mm-dd hh24:mi:ss".
    QString DefaultDBFormat() const;
    // The mask that reads every ISO text PostgreSQL writes for a value of the kind (a date,
    // a time stamp with or without fractions, with its zone offset for time stamps with one);
    // empty for kinds that are not dates or times of day with a date.
    QString KindDBFormat(TFieldType kind) const;
    // The mask of DetectSampleFormat; the default mask when nothing is detected. A database
    // that reads the column's values as they are gives an empty mask: the values go to it
    // unconverted.
    virtual QString DetectColumnFormat(const TSampleRows& sample, int column);
    // The format name that fits the values of a sample column, all of them read: empty values,
    // "N/A" and PostgreSQL's infinity and -infinity are skipped, a zone offset with seconds
    // ("-03:30:52") reads as one of minutes, and the format most values share wins (a tie goes
    // to the earlier value). When some value ends in " BC" the name ends in " bc", the era
    // element that keeps it. "Cannot Detect" when no value is detected, "CANNOT DETECT" when
    // the sample has no such column.
    QString DetectSampleFormat(const TSampleRows& sample, int column);
    // The era element DetectSampleFormat appends: its mask reads "BC" and "AD".
    static inline const QString kEraElement = QStringLiteral(" bc");
    // The mask carries the era element.
    static bool MaskHasEra(const QString& mask);

    // The text to bind or write for a value of a column with the given mask (or with
    // "detect per record"): spreadsheet numbers, local month names and AM/PM markers,
    // ISODate wrappers and the database's own peculiarities turned into what the mask's
    // template reads. An empty value stays empty. Throws only for a spreadsheet number out of
    // range.
    QString FormatDateValue(const QString& value, const QString& mask);

    // The destination database's mask for a format name; a mask comes back unchanged.
    virtual QString ToDBFormat(const QString& formatName) const;
    // A bare mask, or an expression containing kParamName, for a column of the given kind.
    virtual QString GetTemplate(const QString& mask, TFieldType kind) const;

    // Forgets which formats were seen carrying local month names or AM/PM markers.
    void ResetCaches();

    // The mask of every row of the detector, each once, in the order of its first row.
    const QStringList& Masks() const;
    // The format name a mask stands for, or the mask itself when no row gives it.
    QString FormatNameOfMask(const QString& mask) const;
    // "Auto Detect" followed by every mask: the date formats a destination column offers.
    const QStringList& FormatChoices() const;

protected:
    // Registers the format names whose values need ConvertValue.
    virtual void InitFormats() {}
    // Rewrites Value() of a format registered by InitFormats.
    virtual void ConvertValue() {}
    // Last touches on Value() before it is handed out.
    virtual void AfterConvert() {}

    void RegisterPerValueFormat(const QString& formatName) { FPerValueFormats.insert(formatName); }

    // The value being formatted, and the mask and format name it is formatted for.
    QString& Value() { return FValue; }
    const QString& CurrentMask() const { return FMask; }
    const QString& CurrentFormatName() const { return FFormatName; }
    // The current format name carries a zone ("TZR") or is an ISODate wrapper.
    bool FormatMayHaveZone() const { return FTraits.Zone; }
    // The current format name ends in the era element.
    bool FormatHasEra() const { return FTraits.Era; }

    // Steps subclasses compose their AfterConvert from.
    void TranslateAmPm();
    void TranslateMonthNames();
    void UnwrapISODate();

    // Steps 1 and 2 of every database's template: the mask the database reads a value with,
    // spreadsheet and ISODate masks replaced by the masks their converted values have.
    QString ReadingMask(const QString& mask) const;

    static const QString& DefaultFormatName();

private:
    struct TTables {
        QStringList Masks;
        QHash<QString, QString> MaskNames;
        QStringList FormatChoices;
    };
    const TTables& Tables() const;
    void ResolveFormatName(const QString& value, const QString& mask);
    bool IsExcelFormat() const;
    // What the current format name asks of each value, worked out once per name rather than
    // searched for in the name at every value.
    void ReadFormatTraits();

    TFormatLocale FLocale;
    bool FFormatsInitialised = false;
    TDateFormatDetector FDetector;
    TDateLocaleTranslator FTranslator;
    // Built on first use: the names come from the subclass's ToDBFormat.
    mutable std::optional<TTables> FTables;
    QSet<QString> FPerValueFormats;
    QSet<QString> FMonthNameFormats;
    QSet<QString> FAmPmFormats;

    QString FMask;
    QString FFormatName;
    QString FValue;
    struct TFormatTraits {
        bool PerValue = false;
        bool Excel = false;
        bool MayHaveAmPm = false;
        bool MayHaveMonthName = false;
        bool IsoDate = false;
        bool Zone = false;
        bool Era = false;
    } FTraits;
    // The masks looked up so far with their format names and traits, so that the values of a
    // run's date columns, which take turns, skip the lookup. A run has few masks.
    struct TResolvedMask {
        QString Mask;
        QString FormatName;
        TFormatTraits Traits;
    };
    std::vector<TResolvedMask> FResolvedMasks;
};
