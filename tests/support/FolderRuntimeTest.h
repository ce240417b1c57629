#pragma once

#include "support/RuntimeTest.h"

#include <QTemporaryDir>

namespace testsupport {

// A runtime whose install and storage directories are fresh temporary folders.
class FolderRuntimeTest : public RuntimeTest {
protected:
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o;
        o.installDir = installDir.path();
        o.storageDir = storageDir.path();
        return o;
    }

    QTemporaryDir installDir;
    QTemporaryDir storageDir;
};

} // namespace testsupport
