#pragma once

#include <QTextDocument>

namespace platform {

// The text engine's document. Text from outside (articles, feeds, place
// names) never makes it load anything: every resource request answers
// nothing, so no picture, file or network address is ever read. Sizes are
// px (EmbeddedFonts sizes its fonts so), with design metrics.
class TextDocument : public QTextDocument {
public:
    TextDocument();
    // Resource requests seen (all answered with nothing).
    int resourceRequests() const { return resourceRequests_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    int resourceRequests_ = 0;
};

} // namespace platform
