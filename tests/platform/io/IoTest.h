#pragma once

#include "support/EventPump.h"
#include "support/LoopbackServer.h"
#include "support/RuntimeTest.h"

#include <QTemporaryDir>

#include <memory>

// A runtime whose install and storage directories are fresh temporary
// folders, with a loopback HTTP server.
class IoTest : public testsupport::RuntimeTest {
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
    testsupport::LoopbackServer server;
};
