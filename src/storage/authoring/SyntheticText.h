#pragma once

#include <QString>
#include <QStringList>

namespace orlendo::authoring {

// A small deterministic random source (SplitMix64), so that one seed always
// gives the same bank; the distributions of <random> differ between standard
// libraries.
class SeededRandom {
public:
    explicit SeededRandom(quint64 seed) : m_state(seed) {}
    quint64 next();
    int below(int n) { return n <= 1 ? 0 : int(next() % quint64(n)); }
    int between(int low, int high) { return low + below(high - low + 1); } // both ends included
    bool percent(int p) { return below(100) < p; }
    template <typename List> const auto& pick(const List& list) { return list.at(below(int(list.size()))); }

private:
    quint64 m_state;
};

// Pharmacy-flavoured filler text of realistic length for synthetic banks: it
// reads like exam questions at a glance and has the byte sizes of real ones
// (about 750 bytes of UTF-8 for a single-choice question with its options).
class SyntheticText {
public:
    explicit SyntheticText(SeededRandom& random) : m_random(random) {}

    QString stem();                     // a single- or multiple-choice question
    QString explanation();              // "本题考查……" and one or two sentences
    QString option();                   // a short answer option
    QString caseText();                 // the case of a case-analysis group
    QString caseQuestion();             // a question about the case
    QString matchingGroup(int letters); // "（共用备选答案）<br>A．……"
    QString matchingQuestion();
    QString subjectiveQuestion();
    QString subjectiveAnswer();
    QString englishPassage();
    QString englishQuestion();
    QString englishItem();
    QString sentence(); // one sentence of filler
    QString drug();
    QString topic();

private:
    SeededRandom& m_random;
};

} // namespace orlendo::authoring
