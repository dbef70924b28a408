#pragma once

#include <QVector>

#include <random>

namespace orlendo {

// `count` distinct positions of 0 .. poolSize-1 (all of them when the pool is
// smaller), in random order. Every position is equally likely to be chosen,
// and every order of the chosen ones equally likely: a partial Fisher-Yates
// shuffle with unbiased bounded draws.
QVector<int> randomSample(int poolSize, int count, std::mt19937_64& random);

} // namespace orlendo
