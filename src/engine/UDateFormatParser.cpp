#include "engine/UDateFormatParser.h"

#include "engine/UExcelDateConverter.h"

#include <QRegularExpression>
#include <utility>

TDateFormatParser::TDateFormatParser() : TDateFormatParser(TFormatLocale::System()) {}

TDateFormatParser::TDateFormatParser(const TFormatLocale& locale) : FLocale(locale), FTranslator(locale) {}

TDateFormatParser::~TDateFormatParser() = default;

const QString& TDateFormatParser::DefaultFormatName() {
    static const QString name = QStringLiteral("yyyy-mm-dd hh24:mi:ss");
    return name;
}

const TDateFormatParser::TTables& TDateFormatParser::Tables() const {
    if (!FTables) {
        TTables tables;
        for (const TDateFormatDetector::TEntry& entry : FDetector.Entries()) {
            const QString mask = ToDBFormat(entry.FormatName);
            // A later name with the same mask wins; the mask keeps its first place.
            if (!tables.MaskNames.contains(mask)) tables.Masks.append(mask);
            tables.MaskNames.insert(mask, entry.FormatName);
        }
        tables.FormatChoices = QStringList{kAutoDetect} + tables.Masks;
        FTables = std::move(tables);
    }
    return *FTables;
}

const QStringList& TDateFormatParser::Masks() const { return Tables().Masks; }

QString TDateFormatParser::FormatNameOfMask(const QString& mask) const { return Tables().MaskNames.value(mask, mask); }

const QStringList& TDateFormatParser::FormatChoices() const { return Tables().FormatChoices; }

void TDateFormatParser::ResetCaches() {
    FMonthNameFormats.clear();
    FAmPmFormats.clear();
}

QString TDateFormatParser::DetectFormat(const QString& value) {
    ResetCaches();
    return FDetector.Detect(value);
}

QString TDateFormatParser::DefaultDBFormat() const { return ToDBFormat(DefaultFormatName()); }

QString TDateFormatParser::DetectDBFormat(const QString& value) {
    const QString mask = ToDBFormat(DetectFormat(value));
    if (mask.compare(TDateFormatDetector::kCannotDetect, Qt::CaseInsensitive) == 0) return DefaultDBFormat();
    return mask;
}

QString TDateFormatParser::DetectColumnFormat(const TSampleRows& sample, int column) {
    const QString defaultMask = DefaultDBFormat();
    if (column < 0 || sample.isEmpty() || sample.first().size() < column + 1) return defaultMask;
    const QString result = DetectSampleFormat(sample, column);
    if (result.compare(TDateFormatDetector::kCannotDetect, Qt::CaseInsensitive) == 0) return defaultMask;
    return ToDBFormat(result);
}

QString TDateFormatParser::KindDBFormat(TFieldType kind) const {
    switch (kind) {
        case TFieldType::ftDate:
            return ToDBFormat(QStringLiteral("yyyy-mm-dd"));
        case TFieldType::ftDateTime:
        case TFieldType::ftTimeStamp:
            // A fraction the text does not have is no fault: the text may end before its mask.
            return ToDBFormat(QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff"));
        case TFieldType::ftTimeStampOffset:
            return ToDBFormat(QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffffTZR"));
        default:
            return {};
    }
}

bool TDateFormatParser::MaskHasEra(const QString& mask) {
    return mask.endsWith(kEraElement, Qt::CaseInsensitive);
}

namespace {
// A sample value as the detector should see it: empty for values that say nothing of the
// column's format (empty, "N/A", the infinities); the era suffix " BC" taken off and noted; a
// zone offset with seconds, which PostgreSQL prints for local mean time, cut to its minutes.
QString DetectableText(const QString& value, bool& bc) {
    QString v = value.trimmed();
    if (v.isEmpty() || v.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0 ||
        v.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0 ||
        v.compare(QLatin1String("-infinity"), Qt::CaseInsensitive) == 0)
        return {};
    if (v.endsWith(QLatin1String(" BC"), Qt::CaseInsensitive)) {
        bc = true;
        v.chop(3);
    }
    static const QRegularExpression offsetSeconds(QStringLiteral(R"(([+-]\d{2}:\d{2}):\d{2}$)"));
    const QRegularExpressionMatch m = offsetSeconds.match(v);
    if (m.hasMatch()) v.truncate(m.capturedEnd(1));
    return v;
}
}  // namespace

QString TDateFormatParser::DetectSampleFormat(const TSampleRows& sample, int column) {
    if (column < 0 || sample.isEmpty() || sample.first().size() < column + 1) return QStringLiteral("CANNOT DETECT");
    QStringList formats;
    QList<int> counts;
    bool bc = false;
    for (const QStringList& row : sample) {
        if (column >= row.size()) continue;
        const QString text = DetectableText(row.at(column), bc);
        if (text.isEmpty()) continue;
        const QString format = DetectFormat(text);
        if (format == TDateFormatDetector::kCannotDetect) continue;
        const qsizetype at = formats.indexOf(format);
        if (at < 0) {
            formats << format;
            counts << 1;
        } else {
            ++counts[at];
        }
    }
    if (formats.isEmpty()) return TDateFormatDetector::kCannotDetect;
    qsizetype best = 0;
    for (qsizetype i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return bc ? formats[best] + kEraElement : formats[best];
}

void TDateFormatParser::ResolveFormatName(const QString& value, const QString& mask) {
    // Sized first: this runs for every date value, and most masks differ in length.
    if (mask.size() == kDetectPerRecord.size() && mask.compare(kDetectPerRecord, Qt::CaseInsensitive) == 0) {
        FFormatName = DetectFormat(value);
        ReadFormatTraits();
        return;
    }
    for (const TResolvedMask& known : FResolvedMasks) {
        // A column hands in the same mask string every time: most lookups end at the pointer.
        if (known.Mask.size() == mask.size() && (known.Mask.constData() == mask.constData() || known.Mask == mask)) {
            FFormatName = known.FormatName;
            FTraits = known.Traits;
            return;
        }
    }
    FFormatName = FormatNameOfMask(mask);
    ReadFormatTraits();
    FResolvedMasks.push_back({mask, FFormatName, FTraits});
}

void TDateFormatParser::ReadFormatTraits() {
    FTraits.PerValue = FPerValueFormats.contains(FFormatName);
    FTraits.Excel = IsExcelFormat();
    FTraits.MayHaveAmPm = FFormatName.contains(QLatin1String("AM"));
    FTraits.MayHaveMonthName = FFormatName.contains(QLatin1String("MON"), Qt::CaseInsensitive);
    FTraits.IsoDate = FFormatName.contains(QLatin1String("ISODate"));
    FTraits.Zone = FTraits.IsoDate || FFormatName.contains(QLatin1String("TZR"));
    FTraits.Era = MaskHasEra(FFormatName);
}

bool TDateFormatParser::IsExcelFormat() const {
    // Compared without regard to case: a column keeps the upper-cased mask ("EXCEL DATE") of
    // the name its sample was detected with.
    return FFormatName.compare(TDateFormatDetector::kExcelDateTime, Qt::CaseInsensitive) == 0 ||
           FFormatName.compare(TDateFormatDetector::kExcelDate, Qt::CaseInsensitive) == 0 ||
           FFormatName.compare(TDateFormatDetector::kExcelTime, Qt::CaseInsensitive) == 0;
}

QString TDateFormatParser::FormatDateValue(const QString& value, const QString& mask) {
    if (value.isEmpty()) return QString();
    if (!FFormatsInitialised) {
        InitFormats();
        FFormatsInitialised = true;
    }
    FValue = value;
    FMask = mask;
    ResolveFormatName(value, mask);
    if (FTraits.PerValue)
        ConvertValue();
    else if (FTraits.Excel)
        FValue = TExcelDateConverter(FLocale.DecimalSeparator).Convert(FValue);
    AfterConvert();
    return std::exchange(FValue, QString());
}

QString TDateFormatParser::ToDBFormat(const QString& formatName) const { return formatName; }

QString TDateFormatParser::GetTemplate(const QString& mask, TFieldType) const { return mask; }

QString TDateFormatParser::ReadingMask(const QString& mask) const {
    QString result = mask;
    const QString upper = mask.toUpper();
    if (!upper.contains(QLatin1String("EXCEL"))) {
        if (upper.contains(QLatin1String("ISODATE"))) result = QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffTZR");
        result = ToDBFormat(result);
    }
    result.replace(QLatin1String("EXCEL DATETIME"), QLatin1String("YYYY-MM-DD HH24:MI:SS"));
    result.replace(QLatin1String("EXCEL DATE"), QLatin1String("YYYY-MM-DD"));
    result.replace(QLatin1String("EXCEL TIME"), QLatin1String("HH24:MI:SS"));
    return result;
}

void TDateFormatParser::TranslateAmPm() {
    // Only a format whose name holds "AM" has markers to translate.
    if (!FTraits.MayHaveAmPm) return;
    bool known = FAmPmFormats.contains(FFormatName);
    if (!known && FTranslator.ContainsAmPmMarker(FValue)) {
        FAmPmFormats.insert(FFormatName);
        known = true;
    }
    if (known) FTranslator.TranslateAmPm(FValue);
}

void TDateFormatParser::TranslateMonthNames() {
    // Only a format whose name holds "MON" (any case) has month names to translate.
    if (!FTraits.MayHaveMonthName) return;
    bool known = FMonthNameFormats.contains(FFormatName);
    if (!known && FTranslator.ContainsMonthName(FValue)) {
        FMonthNameFormats.insert(FFormatName);
        known = true;
    }
    if (known) FTranslator.TranslateMonthNames(FValue);
}

void TDateFormatParser::UnwrapISODate() {
    if (!FTraits.IsoDate) return;
    static const QString opening = QStringLiteral("ISODate(\"");
    // The detector matches the wrapper in any case, so it is found in any case here too.
    const qsizetype start = FValue.indexOf(opening, 0, Qt::CaseInsensitive);
    if (start < 0) return;
    const qsizetype from = start + opening.size();
    const qsizetype end = FValue.indexOf(QLatin1String("\")"), from);
    FValue = FValue.mid(from, end < 0 ? -1 : end - from);
}
