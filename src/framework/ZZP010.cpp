/*
 * Builds and drives the common report frame. The constructor lays out a title band and a page
 * footer band in millimetres, converting on-screen pixel sizes with px(). The output methods
 * prepare the report and hand the resulting page model to printing, preview or PDF writing. Each
 * preparation runs the layout's title and condition hook, so every output method prepares first
 * and only then reads DocumentName(). The static DocumentName() turns a title and a free-form
 * condition line into a short name, and CompanyLogo() paints the footer logo once.
 */
#include "framework/ZZP010.h"
#include "framework/print/ReportOutput.h"
#include <QDate>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

// Sizes the frame was drawn with on screen (96 dots per inch).
constexpr double px(double pixels)
{
    // The conversion is 25.4 mm per inch over 96 pixels per inch. For example, px(70) for the
    // title band is 70 × 25.4 / 96 ≈ 18.5 mm, and the 4 px shadow offset is about 1.06 mm.
    return pixels * 25.4 / 96.0;
}

}  // namespace

TfrmZZP010::TfrmZZP010(const QString& name) : TfrmZZP010(name, QPageLayout::Portrait)
{
}

TfrmZZP010::TfrmZZP010(const QString& name, QPageLayout::Orientation orientation) : BandedReport(name, orientation)
{
    build();
}

TfrmZZP010::~TfrmZZP010() = default;

void TfrmZZP010::build()
{
    const double width = contentWidth();

    // Title band: the title in a filled box with a grey shadow 4 px right and
    // down, the search conditions on one line under it.
    qrbHeader = addBand(Band::Title, QStringLiteral("qrbHeader"), px(70));
    // The title box is at most 130 mm wide and is otherwise 60% of the content width, centred. A
    // 185 mm content width gives a 111 mm box placed from 37 mm.
    const double boxWidth = qMin(130.0, width * 0.6);
    const QRectF box((width - boxWidth) / 2, 1.5, boxWidth, 9.0);
    qrsTitleShadow = qrbHeader->addRect(QStringLiteral("qrsTitleShadow"), box.translated(px(4), px(4)),
                                        QColor(128, 128, 128), 0);
    qrsTitle = qrbHeader->addRect(QStringLiteral("qrsTitle"), box, QColor(240, 203, 166), 0.2);
    // The title label spans the whole content width at the box's height, so its centred text sits
    // in the middle of the box whatever the box's width.
    qrlTitle = qrbHeader->addLabel(QStringLiteral("qrlTitle"), QRectF(0, box.top(), width, box.height()),
                                   QStringLiteral("제목"), Qt::AlignCenter);
    qrlTitle->font = ReportFont(QStringLiteral("굴림"), 14, true);
    // The condition line starts at 12.3 mm, just below the box, which ends at 10.5 mm (1.5 + 9).
    // It wraps when its text is too long.
    qrlCondition = qrbHeader->addLabel(QStringLiteral("qrlCondition"), QRectF(0, 12.3, width, 5.5), QString(),
                                       Qt::AlignLeft | Qt::AlignVCenter);
    qrlCondition->font = ReportFont(QStringLiteral("굴림"), 10);
    qrlCondition->wordWrap = true;

    // Page footer.
    qrbFooter = addBand(Band::PageFooter, QStringLiteral("qrbFooter"), px(50));
    qrbFooter->font = ReportFont(QStringLiteral("굴림체"), 8);
    qrsFooterRule = qrbFooter->addRule(QStringLiteral("qrsFooterRule"), 0.3, 0.3);
    qrsFooterRule->visible = false;
    qrlDateLabel = qrbFooter->addLabel(QStringLiteral("qrlDateLabel"), QRectF(0, 1.5, 11, 4), QStringLiteral("Date :"));
    qrlDate = qrbFooter->addSystem(QStringLiteral("qrlDate"), QRectF(11, 1.5, 45, 4), SysValue::DateTime);
    qrlProgramID = qrbFooter->addLabel(QStringLiteral("qrlProgramID"), QRectF(0, 6.5, 70, 4), name().mid(3));
    // The page counter is built around the middle of the line: the current page is right-aligned
    // up to mid − 2, the slash is centred between mid − 2 and mid + 2, and the total is
    // left-aligned from mid + 2. This keeps "3 / 12" centred whatever the widths of the numbers.
    const double mid = width / 2;
    qrlPageCurrent = qrbFooter->addSystem(QStringLiteral("qrlPageCurrent"), QRectF(mid - 17, 3, 15, 4),
                                          SysValue::PageNumber, Qt::AlignRight | Qt::AlignVCenter);
    qrlPageSlash = qrbFooter->addLabel(QStringLiteral("qrlPageSlash"), QRectF(mid - 2, 3, 4, 4), QStringLiteral("/"),
                                       Qt::AlignCenter);
    qrlPageTotal = qrbFooter->addSystem(QStringLiteral("qrlPageTotal"), QRectF(mid + 2, 3, 15, 4),
                                        SysValue::PageCount, Qt::AlignLeft | Qt::AlignVCenter);
    // The logo takes 9 mm at width − 44, leaving a 1 mm gap before the company names, which fill
    // the last 34 mm of the line.
    qriLogo = qrbFooter->addImage(QStringLiteral("qriLogo"), QRectF(width - 44, 1.5, 9, 9), CompanyLogo());
    // The company's name is part of the frame. The report header rows of the
    // common codes are not read here: books keep other values there (the
    // cash book's deposit account list).
    qrlCompany = qrbFooter->addLabel(QStringLiteral("qrlCompany"), QRectF(width - 34, 1.2, 34, 5), kCompanyName);
    qrlCompany->font = ReportFont(QStringLiteral("돋움"), 10);
    qrlCompanyEng = qrbFooter->addLabel(QStringLiteral("qrlCompanyEng"), QRectF(width - 34, 6.4, 34, 4),
                                        kCompanyNameEng);
    qrlCompanyEng->font = ReportFont(QStringLiteral("Arial"), 7);
}

QImage TfrmZZP010::CompanyLogo()
{
    // The image is built on first use and kept for the rest of the process. C++ initialises a
    // function-local static only once, even when several threads call at the same time.
    static const QImage logo = [] {
        QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 98, 140));
        p.drawEllipse(QRectF(6, 6, 228, 228));
        // Mountain ridge and a wave beneath it.
        QPainterPath ridge;
        ridge.moveTo(36, 150);
        ridge.lineTo(96, 70);
        ridge.lineTo(126, 108);
        ridge.lineTo(150, 84);
        ridge.lineTo(204, 150);
        ridge.closeSubpath();
        p.setBrush(QColor(240, 203, 166));
        p.drawPath(ridge);
        QPainterPath wave;
        wave.moveTo(36, 176);
        wave.cubicTo(76, 150, 100, 200, 140, 172);
        wave.cubicTo(170, 152, 190, 170, 204, 176);
        QPen pen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        return image;
    }();
    return logo;
}

int TfrmZZP010::Prepare()
{
    return prepare().pageCount();
}

void TfrmZZP010::Print()
{
    // The report is prepared before DocumentName() is evaluated because the title and condition
    // are set during preparation. Naming first could pick up earlier or default text.
    const PageModel& model = prepare();
    PrintPageModel(model, DocumentName());
}

void TfrmZZP010::Preview(QWidget* parent)
{
    const PageModel& model = prepare();
    ShowPagePreview(model, DocumentName(), parent);
}

QString TfrmZZP010::DocumentName() const
{
    // An empty result means that neither title words nor a date were found, so the program ID text
    // is used instead.
    const QString named = DocumentName(qrlTitle->text, qrlCondition->text);
    return named.isEmpty() ? name().mid(3) : named;
}

QString TfrmZZP010::DocumentName(const QString& title, const QString& condition)
{
    // Runs of single letters ("총 계 정 원 장") are one word spaced out.
    QStringList words;
    // lastSingle records whether the previous word was a single character. "A B C Report"
    // therefore becomes "ABC Report", while a lone single letter between longer words stays a word
    // of its own.
    bool lastSingle = false;
    for (const QString& part : title.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool single = part.size() == 1;
        if (single && lastSingle)
            words.last() += part;
        else
            words << part;
        lastSingle = single;
    }
    // Dates of the condition in any of the ways the layouts write them:
    // 2026-12-10, 2026.12.10, 2026년 12월 10일, 20261210, or months alone.
    static const QRegularExpression dateLike(QStringLiteral(
        "(?<![0-9])((?:19|20)[0-9]{2})(?:[-./]|년\\s*)?([01]?[0-9])(?:(?:[-./]|월\\s*)([0-3]?[0-9])(?![0-9]))?"));
    static const QRegularExpression compactDay(QStringLiteral("(?<![0-9])((?:19|20)[0-9]{2})([0-9]{2})([0-9]{2})(?![0-9])"));
    static const QRegularExpression compactMonth(QStringLiteral("(?<![0-9])((?:19|20)[0-9]{2})([0-9]{2})(?![0-9])"));
    QString spelled = condition;
    // Compact numbers are first rewritten with hyphens so that the single dateLike pattern covers
    // them: eight digits become year-month-day and six digits become year-month. The lookarounds
    // keep a longer run of digits from being split.
    spelled.replace(compactDay, QStringLiteral("\\1-\\2-\\3")).replace(compactMonth, QStringLiteral("\\1-\\2"));
    QStringList dates;
    for (auto it = dateLike.globalMatch(spelled); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A month outside 1 to 12, such as 13 from a six-digit number, drops the match instead of
        // producing a bad period.
        const int month = m.captured(2).toInt();
        if (month < 1 || month > 12)
            continue;
        // A month-only match becomes the year, a hyphen and a two-digit month, so a single-digit
        // month gets a leading zero.
        QString text = m.captured(1) + QLatin1Char('-') + m.captured(2).rightJustified(2, QLatin1Char('0'));
        // When a day part is present, the whole date must exist. Day 31 of a 30-day month drops
        // the match rather than keeping it as a month, and a valid date is rewritten by QDate with
        // a two-digit month and day.
        if (!m.captured(3).isEmpty()) {
            const QDate day(m.captured(1).toInt(), month, m.captured(3).toInt());
            if (!day.isValid())
                continue;
            text = day.toString(Qt::ISODate);
        }
        dates << text;
    }
    QString period;
    // Only the first and last dates found make up the period, and any dates between them are
    // ignored. When both ends are equal, a single date is shown.
    if (!dates.isEmpty())
        period = dates.first() == dates.last() ? dates.first() : dates.first() + QLatin1Char('~') + dates.last();
    // When there are no title words or no dates, trimmed() removes the joining space, so either
    // part can stand alone. With both missing, the result is an empty string.
    return (words.join(QLatin1Char(' ')) + QLatin1Char(' ') + period).trimmed();
}

void TfrmZZP010::PrintOrPreview(bool previewFlag, QWidget* parent)
{
    if (previewFlag)
        Preview(parent);
    else
        Print();
}

bool TfrmZZP010::SaveAsPdf(const QString& path)
{
    const PageModel& model = prepare();
    return WritePagesToPdf(model, path, DocumentName());
}
