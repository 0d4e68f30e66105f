/*
 * Turns a prepared page model into output: a screen image at a zoom, a print job, a PDF file or
 * the modal preview. Each path converts millimetres to device dots using a dots-per-millimetre
 * factor derived from the device's resolution, then hands each page to RenderPrintPage. The
 * printer and PDF paths share renderAll, which asks the device for a new page between pages and
 * raises AppError when the device refuses. Printing reports failures as AppError, while PDF
 * writing catches them and answers false.
 */
#include "framework/print/ReportOutput.h"
#include "common/AppErrors.h"
#include "common/DialogService.h"
#include "framework/print/PreviewWindow.h"
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <functional>

QImage RenderPageImage(const PageModel& model, int pageIndex, double zoom)
{
    // Zoom 1.0 means 96 dpi, and dividing by 25.4 gives dots per millimetre. At zoom 2.0, for
    // example, a 210 mm paper width becomes lround(210 * 192 / 25.4) = 1587 pixels.
    const double dpi = 96.0 * zoom;
    const double dpm = dpi / 25.4;
    const QSizeF paper = model.paperSize();
    // qMax keeps the image at least 1x1 even for an empty paper size or a very small zoom.
    QImage image(qMax(1, int(std::lround(paper.width() * dpm))), qMax(1, int(std::lround(paper.height() * dpm))),
                 QImage::Format_RGB32);
    // The scale is recorded as dots per metre (dpi / 0.0254), so 96 dpi is stored as about 3780
    // and the image carries its own resolution.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    // An index outside the model gives a blank white page rather than an error.
    if (pageIndex >= 0 && pageIndex < model.pageCount()) {
        QPainter painter(&image);
        RenderPrintPage(painter, model.pages.at(pageIndex), dpm, dpm);
    }
    return image;
}

namespace {

// newPage is only called between pages and never before the first, because a newly begun painter
// already stands on the first page.
void renderAll(QPainter& painter, const PageModel& model, double dpmX, double dpmY,
               const std::function<bool()>& newPage)
{
    for (int i = 0; i < model.pageCount(); ++i) {
        if (i > 0 && !newPage())
            throw AppError(QStringLiteral("출력 중 다음 페이지로 넘어갈 수 없습니다."));
        RenderPrintPage(painter, model.pages.at(i), dpmX, dpmY);
    }
}

}  // namespace

void PrintPageModel(const PageModel& model, const QString& documentName)
{
    QPrinter printer(QPrinter::HighResolution);
    // A false answer means no printer is available, and nothing is printed.
    if (!DialogService::instance().preparePrinter(printer))
        throw AppError(QStringLiteral("출력할 프린터가 없습니다.\n기본 프린터를 설정한 후 다시 출력하십시오."));
    printer.setDocName(documentName);
    // Paper and orientation one by one: a printer that cannot print to the
    // paper's edge refuses a whole layout with zero margins. The pages are
    // drawn from the paper's corner either way.
    printer.setPageSize(model.pageSize);
    printer.setPageOrientation(model.orientation);
    // Full-page mode puts the painter's origin at the paper's corner instead of at the printable
    // area's corner, which matches the page coordinates.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(QStringLiteral("프린터로 출력할 수 없습니다."));
    // The printer's logical DPI on each axis gives separate X and Y factors, because the two
    // resolutions may differ.
    const double dpmX = printer.logicalDpiX() / 25.4;
    const double dpmY = printer.logicalDpiY() / 25.4;
    // The painter is ended before the error is rethrown, so the job is closed either way. A
    // failing end() after all pages were drawn also counts as a failed print.
    try {
        renderAll(painter, model, dpmX, dpmY, [&] { return printer.newPage(); });
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end())
        throw AppError(QStringLiteral("프린터로 출력할 수 없습니다."));
}

bool WritePagesToPdf(const PageModel& model, const QString& path, const QString& documentName)
{
    QPdfWriter writer(path);
    writer.setTitle(documentName);
    writer.setCreator(QStringLiteral("일반 관리 회계"));
    // 600 dpi gives 600 / 25.4, about 23.6 dots per millimetre, for drawing.
    writer.setResolution(600);
    writer.setPageLayout(model.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double dpm = writer.resolution() / 25.4;
    // Any exception, including a refused page break, ends the painter and turns into false instead
    // of propagating.
    try {
        renderAll(painter, model, dpm, dpm, [&] { return writer.newPage(); });
    } catch (...) {
        painter.end();
        return false;
    }
    // Whether end() finishes the file decides the result.
    return painter.end();
}

void ShowPagePreview(const PageModel& model, const QString& documentName, QWidget* parent)
{
    // The window lives on the stack and is destroyed when this function returns, so the model only
    // needs to outlive this call.
    PreviewWindow window(model, documentName, parent);
    DialogService::instance().execDialog(&window);
}
