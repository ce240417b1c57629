#pragma once

#include "app/data/Cache.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/records/PageClass.h"
#include "app/support/ShellTest.h"
#include "content/ContentClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace contenttest {

// The shell with the content pages bound, on the storage fixture of tests/content/fixtures
// (the welcome page hidden, the demo articles in the cache) and a temporary install folder
// holding a copy of the real assets. The cache is loaded from the fixture without a sync;
// its random source is fixed at 0.
class ContentPagesTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        const QString source = qEnvironmentVariable("LUMESTA_SOURCE_DIR");
        ASSERT_FALSE(source.isEmpty()) << "LUMESTA_SOURCE_DIR is not set";
        copyTree(source + QStringLiteral("/assets"), installDir.filePath(QStringLiteral("assets")));
        if (useStorageFixture()) {
            for (const char* name : {"userData.xml", "cache.xml"})
                QFile::copy(source + QStringLiteral("/tests/content/fixtures/") + QString::fromLatin1(name),
                            storageDir.filePath(QString::fromLatin1(name)));
        }
        ShellTest::SetUp();
        content::ContentClasses::bind();
        app::Model& model = app::Model::getInstance();
        model.userData().load();
        if (makeCache()) {
            model.connect();
            model.cache()->load();
            model.cache()->setRandomSource([] { return 0.0; });
        }
        advance(600.0);
        settle(); // the start-up page (a placeholder here)
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        // Unbind every record the content library bound (the shell fixture unbinds its own).
        for (const app::PageVO& page : app::Pages::all())
            if (page.pageClass().name() != QLatin1String("StartupPage"))
                app::PageClass::bind(page.pageClass().name(), app::PageClass());
    }

    virtual bool useStorageFixture() const { return true; }
    // Whether the model makes its content cache (as the start-up load does) and reads the index.
    virtual bool makeCache() const { return true; }

    // Writes a file into the install folder.
    void writeInstallFile(const QString& path, const QByteArray& bytes)
    {
        const QString file = installDir.filePath(path);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = ShellTest::options();
        o.installDir = installDir.path();
        o.storageDir = storageDir.path();
        return o;
    }

    static void copyTree(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString target = to + QLatin1Char('/') + entry.fileName();
            if (entry.isDir())
                copyTree(entry.filePath(), target);
            else
                QFile::copy(entry.filePath(), target);
        }
    }

    // The page the stack shows, as T (null when another class is shown).
    template <class T>
    std::shared_ptr<T> shownPage()
    {
        return std::dynamic_pointer_cast<T>(pageStack().currentPage());
    }

    // Press and release at the centre of a display object, with frames between.
    void tap(const platform::DisplayObject& object)
    {
        const QPointF centre = object.localToGlobal(QPointF(object.width() / 2.0, object.height() / 2.0));
        press(centre.x(), centre.y());
        frames(2);
        release(centre.x(), centre.y());
        frames(2);
    }

    QTemporaryDir installDir;
    QTemporaryDir storageDir;
};

} // namespace contenttest
