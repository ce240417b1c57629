#include "platform/text/TextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>

namespace platform {

namespace {
// A 72 dpi paint device: 2835 dots per metre reads back as 72 dpi.
QPaintDevice* layoutDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(2835);
        img.setDotsPerMeterY(2835);
        return img;
    }();
    return &device;
}
} // namespace

TextDocument::TextDocument()
{
    setUndoRedoEnabled(false);
    setUseDesignMetrics(true);
    setDocumentMargin(2.0);  // the 2 px gutter around a field's text
    documentLayout()->setPaintDevice(layoutDevice());
}

QVariant TextDocument::loadResource(int, const QUrl&)
{
    ++resourceRequests_;
    return {};
}

} // namespace platform
