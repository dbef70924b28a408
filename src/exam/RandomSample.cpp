#include "exam/RandomSample.h"

#include <numeric>

namespace orlendo {

// Only the first `wanted` slots are shuffled, each swapped with a uniform pick from the slots not
// yet used.
QVector<int> randomSample(int poolSize, int count, std::mt19937_64& random) {
    if (poolSize <= 0 || count <= 0)
        return {};
    const int wanted = qMin(count, poolSize);
    QVector<int> positions(poolSize);
    std::iota(positions.begin(), positions.end(), 0);
    for (int i = 0; i < wanted; ++i) {
        std::uniform_int_distribution<int> pick(i, poolSize - 1);
        std::swap(positions[i], positions[pick(random)]);
    }
    // Keeps just the drawn prefix.
    positions.resize(wanted);
    return positions;
}

} // namespace orlendo
