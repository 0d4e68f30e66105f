/*
 * Resolves a report request, given as a location and an argument string, into a prepared layout
 * and shows its pages. ReportFileName cuts the file name out of the location, and
 * ParseReportArguments collects the bracketed values. ReportRegistry, a process-wide list of
 * factories matched by file name without regard to case, builds the layout. layoutFor ties these
 * steps together, tells the user about bad arguments or unknown reports and sets a status code.
 * ReportViewer shows the result in its embedded pane, the free OpenReport in the modal preview,
 * and ReportServer keeps the base address that report locations are built on.
 */
#include "framework/print/ReportViewer.h"
#include "common/Messages.h"
#include "framework/ZZP010.h"
#include "framework/print/ReportOutput.h"
#include <QRegularExpression>

QString ReportFileName(const QString& location)
{
    // Example: " reports/sales.rpt?id=3 " is trimmed, cut at '?' to "reports/sales.rpt", and the
    // text after the last slash, "sales.rpt", is returned. With neither kind of slash, the index
    // is -1 and the whole path is returned.
    QString path = location.trimmed();
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0)
        path.truncate(query);
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

bool ParseReportArguments(const QString& arguments, QStringList* values)
{
    if (values)
        values->clear();
    // The text must start with /rp in any letter case; otherwise it is rejected and values stays
    // empty.
    if (!arguments.startsWith(QLatin1String("/rp"), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression bracket(QStringLiteral("\\[([^\\]]*)\\]"));
    // Matching starts at offset 3, after the prefix, and each bracket pair yields its inside. For
    // example, "/rp[10][A][]" gives "10", "A" and an empty value, and text outside brackets is
    // ignored. A null values pointer still gets the prefix checked.
    auto it = bracket.globalMatch(arguments, 3);
    while (it.hasNext()) {
        const QString value = it.next().captured(1);
        if (values)
            values->append(value);
    }
    return true;
}

namespace ReportServer {

namespace {
// A function-local static exists from its first use, whatever the order of static initialisation.
QString& base()
{
    static QString address = QStringLiteral("http://localhost:8080/");
    return address;
}
}  // namespace

QString baseAddress()
{
    return base();
}

void setBaseAddress(const QString& address)
{
    // A trailing slash is ensured so location() can append the folder directly; setting "x" stores
    // "x/".
    base() = address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
}

QString location(const QString& fileName)
{
    // The location is the base address, then kFolder, then the file name.
    return baseAddress() + kFolder + fileName;
}

}  // namespace ReportServer

ReportRegistry& ReportRegistry::instance()
{
    // There is one registry for the whole process, created on first use.
    static ReportRegistry registry;
    return registry;
}

void ReportRegistry::add(const QString& fileName, Factory factory)
{
    // Removing first keeps one entry per name without regard to case. Re-adding "Sales.rpt"
    // replaces "sales.rpt", and the new entry goes to the end with its new spelling.
    remove(fileName);
    m_entries.append({fileName, std::move(factory)});
}

void ReportRegistry::remove(const QString& fileName)
{
    m_entries.removeIf([&](const Entry& e) { return e.fileName.compare(fileName, Qt::CaseInsensitive) == 0; });
}

bool ReportRegistry::contains(const QString& fileName) const
{
    for (const Entry& e : m_entries) {
        if (e.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList ReportRegistry::fileNames() const
{
    QStringList names;
    // Names come back in registration order, in their registered spelling.
    for (const Entry& e : m_entries)
        names << e.fileName;
    return names;
}

std::unique_ptr<TfrmZZP010> ReportRegistry::create(const ReportRequest& request) const
{
    // The first entry whose name matches, ignoring case, decides the result. An entry with an
    // empty factory yields null, and so does no match at all.
    for (const Entry& e : m_entries) {
        if (e.fileName.compare(request.fileName, Qt::CaseInsensitive) == 0)
            return e.factory ? e.factory(request) : nullptr;
    }
    return nullptr;
}

QString UnknownReportText(const QString& fileName)
{
    return QStringLiteral("보고서(%1)를 열 수 없습니다.\r이 보고서의 출력 양식이 등록되어 있지 않습니다.").arg(fileName);
}

namespace {

// Builds and prepares the layout of a request, or tells the user why not.
// Errors of the layout's own query propagate to the standard handling.
std::unique_ptr<TfrmZZP010> layoutFor(const QString& location, const QString& arguments, int* status)
{
    ReportRequest request;
    request.location = location;
    request.fileName = ReportFileName(location);
    request.arguments = arguments;
    // Bad arguments stop the request before the registry is consulted, so a malformed request
    // never builds a layout.
    if (!ParseReportArguments(arguments, &request.values)) {
        ShowError(QStringLiteral("보고서(%1)의 인자가 올바르지 않습니다.\r%2").arg(request.fileName, arguments));
        *status = rsBadArguments;
        return nullptr;
    }
    std::unique_ptr<TfrmZZP010> layout = ReportRegistry::instance().create(request);
    if (!layout) {
        ShowError(UnknownReportText(request.fileName));
        *status = rsUnknownReport;
        return nullptr;
    }
    // Errors thrown by Prepare are not caught here; they leave OpenReport for the caller's
    // handling.
    layout->Prepare();
    *status = rsOk;
    return layout;
}

}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : PreviewPane(parent)
{
}

int ReportViewer::OpenReport(const QString& location, const QString& arguments)
{
    int status = rsOk;
    std::unique_ptr<TfrmZZP010> layout = layoutFor(location, arguments, &status);
    // PreviewPane keeps the model by value, so the layout may be destroyed when this call returns.
    if (layout)
        setPageModel(layout->pageModel(), layout->DocumentName());
    return status;
}

int OpenReport(const QString& location, const QString& arguments)
{
    int status = rsOk;
    std::unique_ptr<TfrmZZP010> layout = layoutFor(location, arguments, &status);
    // The free function shows the pages in the modal preview instead of an embedded pane; the
    // status codes are the same as for the member.
    if (layout)
        ShowPagePreview(layout->pageModel(), layout->DocumentName());
    return status;
}
