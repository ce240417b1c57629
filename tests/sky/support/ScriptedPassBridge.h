#pragma once

#include "sky/passes/PassBridge.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

namespace skytest {

// A pass bridge answering from a script of passes: each with its start, end (ms) and the height
// and direction the bridge gives for it; computeISSPasses hands out those starting inside the
// window, in script order. Every question is written into `asked` ("passes <k>" with the window
// number counted from `firstWindowFrom`, "height <i>", "direction <i>" by script index).
class ScriptedPassBridge : public sky::PassBridge {
public:
    struct ScriptedPass {
        double startMs;
        double endMs;
        double heightDeg;
        std::string direction = "W";
    };

    std::vector<ScriptedPass> passes;
    double firstWindowFrom = 0.0;
    QStringList asked;
    std::string lastTle;

    std::vector<astro::IssPass> computeISSPasses(const std::string& tle, double from, double to, double,
                                                 double) override
    {
        lastTle = tle;
        asked << QStringLiteral("passes %1").arg(std::lround((from - firstWindowFrom) / 604800000.0));
        std::vector<astro::IssPass> found;
        for (const ScriptedPass& p : passes) {
            if (p.startMs >= from && p.startMs < to) {
                astro::IssPass pass;
                pass.setStartTime(p.startMs);
                pass.setHighPointTime((p.startMs + p.endMs) / 2.0);
                pass.setEndTime(p.endMs);
                found.push_back(pass);
            }
        }
        return found;
    }
    double getHorizonHeight(double instant, const std::string&, double, double) override
    {
        const int i = indexOf([&](const ScriptedPass& p) { return (p.startMs + p.endMs) / 2.0 == instant; });
        asked << QStringLiteral("height %1").arg(i);
        return i < 0 ? std::nan("") : passes[static_cast<size_t>(i)].heightDeg;
    }
    std::string getIssDirection(double instant, const std::string&, double, double) override
    {
        const int i = indexOf([&](const ScriptedPass& p) { return p.startMs == instant; });
        asked << QStringLiteral("direction %1").arg(i);
        return i < 0 ? std::string("N") : passes[static_cast<size_t>(i)].direction;
    }

private:
    template <class F>
    int indexOf(F matches) const
    {
        for (size_t i = 0; i < passes.size(); ++i)
            if (matches(passes[i]))
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace skytest
