/*
 * Shows a prepared page model one page at a time. PreviewPane holds the model, the current page
 * and a zoom, and every change to any of them goes through render(). render() paints the page into
 * an image at the effective scale, then refreshes the page label and button states. A zoom above
 * zero is a fixed scale; any other value is a fit mode worked out from the viewport, which is why
 * the pane watches the viewport's resizes. Printing and PDF saving use the model being previewed,
 * and PreviewWindow wraps the pane in a dialog sized to the screen.
 */
#include "framework/print/PreviewWindow.h"
#include "common/AppErrors.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include "framework/print/ReportOutput.h"
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* navButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent)
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    m_first = navButton(this, QStyle::SP_MediaSkipBackward, QStringLiteral("처음 페이지"));
    m_prior = navButton(this, QStyle::SP_MediaSeekBackward, QStringLiteral("앞 페이지"));
    m_next = navButton(this, QStyle::SP_MediaSeekForward, QStringLiteral("다음 페이지"));
    m_last = navButton(this, QStyle::SP_MediaSkipForward, QStringLiteral("마지막 페이지"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setMinimumWidth(80);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_zoomBox = new QComboBox(this);
    // The two fit modes are stored in the box as their enum values converted to double, so
    // setZoom() can find them with findData() in the same way as the percentages.
    m_zoomBox->addItem(QStringLiteral("전체 페이지"), double(FitPage));
    m_zoomBox->addItem(QStringLiteral("페이지 폭"), double(FitWidth));
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // This selects 100% in the box without emitting activated, so setZoom() is not called here.
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(1.0));
    m_print = new QPushButton(QStringLiteral("출력"), this);
    m_print->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_pdf = new QPushButton(QStringLiteral("PDF 저장"), this);
    m_pdf->setObjectName(QStringLiteral("bbtPdf"));

    bar->addWidget(m_first);
    bar->addWidget(m_prior);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    bar->addStretch(1);
    bar->addWidget(m_pdf);
    bar->addWidget(m_print);

    m_canvas = new QLabel;
    m_canvas->setAlignment(Qt::AlignCenter);
    m_canvas->setFrameShape(QFrame::Box);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    // The canvas keeps the image's size rather than the viewport's, so a page larger than the view
    // gets scroll bars. render() therefore resizes the canvas itself.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Viewport resizes reach eventFilter(), which re-renders the page when a fit mode is in use.
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, &PreviewPane::firstPage);
    connect(m_prior, &QToolButton::clicked, this, &PreviewPane::priorPage);
    connect(m_next, &QToolButton::clicked, this, &PreviewPane::nextPage);
    connect(m_last, &QToolButton::clicked, this, &PreviewPane::lastPage);
    connect(m_print, &QPushButton::clicked, this, &PreviewPane::print);
    connect(m_pdf, &QPushButton::clicked, this, &PreviewPane::savePdf);
    // activated fires only for user choices, so when setZoom() sets the index itself it does not
    // call back into setZoom().
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        setZoom(m_zoomBox->itemData(index).toDouble());
    });
    updateControls();
}

void PreviewPane::setPageModel(const PageModel& model, const QString& documentName)
{
    m_model = model;
    m_documentName = documentName;
    // A new model always starts at its first page, even when the old page number would still
    // exist.
    m_page = 0;
    render();
}

double PreviewPane::effectiveZoom() const
{
    if (m_zoom > 0)
        return m_zoom;
    const QSizeF paper = m_model.paperSize();
    // 16 px are kept free around the page, and the paper size in millimetres is converted at 96
    // dpi. For example, a 210 mm page (about 793.7 px) in an 816 px viewport gives a width fit of
    // 800 / 793.7 ≈ 1.01.
    const QSize view = m_scroll->viewport()->size() - QSize(16, 16);
    const double perMm = 96.0 / 25.4;
    const double byWidth = view.width() / (paper.width() * perMm);
    const double byHeight = view.height() / (paper.height() * perMm);
    // FitWidth uses the width ratio alone; any other fit mode takes the smaller ratio so that the
    // whole page is visible. The result is kept between 10% and 800%, which also catches a
    // viewport too small for the 16 px margin.
    const double z = m_zoom == double(FitWidth) ? byWidth : qMin(byWidth, byHeight);
    return qBound(0.1, z, 8.0);
}

void PreviewPane::setZoom(double zoom)
{
    m_zoom = zoom;
    const int index = m_zoomBox->findData(zoom);
    // A zoom that is not listed in the box leaves the box's selection as it was.
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    render();
}

void PreviewPane::setPage(int index)
{
    // With no pages there is nothing to clamp to, so the call does nothing.
    if (pageCount() == 0)
        return;
    index = qBound(0, index, pageCount() - 1);
    // Asking for the current page again does not re-render unless no image has been drawn yet. A
    // real change of page also scrolls back to the top.
    if (index == m_page && !m_image.isNull())
        return;
    m_page = index;
    render();
    m_scroll->verticalScrollBar()->setValue(0);
}

QString PreviewPane::pageText() const
{
    if (pageCount() == 0)
        return QStringLiteral("0 / 0");
    return QStringLiteral("%1 / %2").arg(m_page + 1).arg(pageCount());
}

void PreviewPane::print()
{
    // A printing failure is shown to the user instead of being passed out of the button's slot.
    try {
        PrintPageModel(m_model, m_documentName);
    } catch (const AppError& error) {
        ShowError(error.message());
    }
}

bool PreviewPane::savePdf()
{
    QString proposed = m_documentName.trimmed();
    // Characters that Windows forbids in file names become underscores, so a title with a slash or
    // colon still gives a usable proposal. A name left empty becomes "report".
    proposed.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (proposed.isEmpty())
        proposed = QStringLiteral("report");
    QString path = DialogService::instance().saveFileName(this, QStringLiteral("PDF 저장"), proposed + QStringLiteral(".pdf"),
                                                          QStringLiteral("PDF 파일 (*.pdf)"));
    if (path.isEmpty())
        return false;
    // The dialog can return a name without the extension, so ".pdf" is added here and the path
    // always ends in .pdf.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!WritePagesToPdf(m_model, path, m_documentName)) {
        ShowError(QStringLiteral("PDF 파일을 저장할 수 없습니다.\r") + path);
        return false;
    }
    ShowInfo(QStringLiteral("PDF 파일로 저장하였습니다.\r") + path);
    return true;
}

void PreviewPane::render()
{
    // The image is kept in m_image, and setPage() uses its null state to tell that nothing has
    // been drawn yet.
    m_image = RenderPageImage(m_model, m_page, effectiveZoom());
    m_canvas->setPixmap(QPixmap::fromImage(m_image));
    // The canvas must be resized here because the scroll area does not resize its widget.
    m_canvas->resize(m_image.size());
    updateControls();
}

void PreviewPane::updateControls()
{
    m_pageLabel->setText(pageText());
    // With zero pages, every navigation, print and PDF button is disabled, since m_page is 0 and 0
    // + 1 < 0 is false.
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
    m_last->setEnabled(m_page + 1 < pageCount());
    m_print->setEnabled(pageCount() > 0);
    m_pdf->setEnabled(pageCount() > 0);
}

// A fitted page follows the room it is shown in. The room is the scroll
// area's viewport, which gets its size only after the pane's own (a window
// shown for the first time resizes the pane before the viewport).
bool PreviewPane::eventFilter(QObject* watched, QEvent* event)
{
    // Fixed zooms do not depend on the view, and an empty model has nothing to show, so only
    // fitted previews with pages re-render.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom <= 0 && pageCount() > 0)
        render();
    return QWidget::eventFilter(watched, event);
}

void PreviewPane::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Page Down and Page Up always turn pages. Home and End do so only with Ctrl; otherwise they
    // go to the base class as usual.
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_PageUp: priorPage(); break;
    case Qt::Key_Home: if (event->modifiers() & Qt::ControlModifier) firstPage(); else QWidget::keyPressEvent(event); break;
    case Qt::Key_End: if (event->modifiers() & Qt::ControlModifier) lastPage(); else QWidget::keyPressEvent(event); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

// ---------------------------------------------------------------------------

PreviewWindow::PreviewWindow(const PageModel& model, const QString& documentName, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(documentName.isEmpty() ? QStringLiteral("미리보기") : QStringLiteral("미리보기 - ") + documentName);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_pane = new PreviewPane(this);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("bbtClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pane, 1);
    layout->addLayout(bottom);
    // The whole window, its title bar and its buttons included, fits the
    // screen: at 1024x768 the page is shown smaller, never the buttons cut.
    QSize size(1000, 900);
    // The parent's screen is preferred so the window opens on the same monitor as its owner.
    // Without a parent, the primary screen is used.
    const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // The 1000×900 size is shrunk to the available area minus kWindowFrame and then centred.
        // Vertically it is raised 10 px but never above the top; if 1000×900 survives in a
        // 1920×1040 area, the offset is (460, 60).
        size = size.boundedTo(area.size() - kWindowFrame);
        move(area.topLeft() + QPoint((area.width() - size.width()) / 2, qMax(0, (area.height() - size.height()) / 2 - 10)));
    }
    resize(size);
    // The model is loaded before the zoom is set, so FitWidth has a page to fit. The fit is
    // recomputed when the viewport gets its real size, and an empty model keeps the pane's zoom
    // unchanged.
    m_pane->setPageModel(model, documentName);
    if (m_pane->pageCount() > 0)
        m_pane->setZoom(PreviewPane::FitWidth);
}
