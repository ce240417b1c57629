#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/io/Directory.h"

#include <QString>

#include <optional>

namespace toolkit {

// A text file read and written whole, as UTF-8, inside one directory (the
// storage directory unless another is given). Subclasses supply the text to
// write and take the text read through two hooks. Nothing escapes load or
// save: a missing, unreadable or unwritable file, or a path that would leave
// the directory, is answered by false. Every save is atomic, so a crash
// mid-write leaves the previous file.
class StoredData : public platform::EventDispatcher {
public:
    // The path may hold sub-directories ("assets/contents/starsLib.xml").
    explicit StoredData(const QString& path, const std::optional<platform::Directory>& directory = std::nullopt);

    // Reads the whole file; a non-empty text goes to readFileData and the
    // answer is true. A missing or empty file answers false, the hook unasked.
    bool load();
    // Writes the text of writeFileData over the whole file; false when the
    // hook gives no text or an empty one (nothing written) or writing fails.
    bool save();

    const platform::Directory& storage() const { return storage_; }
    // The path resolved against the directory; empty when it is refused.
    const QString& file() const { return file_; }
    // The text after the last "." of the path, lower-cased; the whole path
    // when it holds no ".".
    const QString& ext() const { return ext_; }

protected:
    virtual void readFileData(const QString& text);
    virtual std::optional<QString> writeFileData();

private:
    platform::Directory storage_;
    QString path_;
    QString file_;
    QString ext_;
};

} // namespace toolkit
