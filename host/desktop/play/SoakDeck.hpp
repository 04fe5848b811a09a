#pragma once
// The soak's random choices that must all come up within a few draws.

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace host {

/// A deck of choices, shuffled and dealt one by one, then shuffled again once it is used up: the
/// order is random (and repeatable for a seeded generator), and every card comes up once in each
/// round of the deck, so a short run still meets every choice.
template <typename Card>
class SoakDeck {
 public:
  /// The cards, each as often as it is listed.
  explicit SoakDeck(std::vector<Card> cards) : m_cards(std::move(cards)) {}

  /// The next card (the deck must hold at least one).
  Card deal(std::mt19937& random) {
    if (m_left.empty()) {
      m_left = m_cards;
      std::shuffle(m_left.begin(), m_left.end(), random);
    }
    const Card card = m_left.back();
    m_left.pop_back();
    return card;
  }

 private:
  std::vector<Card> m_cards;
  std::vector<Card> m_left;
};

}  // namespace host
