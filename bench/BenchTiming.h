#pragma once

// Timing of benchmark runs: the time on the clock and the processor time of the whole program.

#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <ctime>

namespace orlendo::bench {

inline double ms(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Time on the clock and processor time of the whole program (all its threads) since start.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart() {
        m_wall.start();
        m_cpu = std::clock();
    }
    double wallMs() const { return ms(m_wall); }
    double cpuMs() const { return double(std::clock() - m_cpu) * 1000.0 / CLOCKS_PER_SEC; }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpu;
};

inline QString figure(double value) {
    return QString::number(value, 'f', 1);
}

struct Series {
    QList<double> samples;
    QList<double> cpuSamples;
    void add(const Stopwatch& watch) {
        samples << watch.wallMs();
        cpuSamples << watch.cpuMs();
    }
    double median() const { return orlendo::bench::median(samples); }
    double cpuMedian() const { return orlendo::bench::median(cpuSamples); }
    double fastest() const { return *std::min_element(samples.begin(), samples.end()); }
    QString line() const {
        return figure(median()) + QStringLiteral(" ms (fastest ") + figure(fastest()) +
               QStringLiteral("), cpu ") + figure(cpuMedian()) + QStringLiteral(" ms");
    }
};

} // namespace orlendo::bench
