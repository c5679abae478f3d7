#pragma once

#include <memory>

namespace zeno {

class Mesh;

// One letter of the word game and its look. LetterItem exposes them as LetterItem::LetterCharType
// and LetterItem::Letter.
enum class LetterCharType { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z };

struct Letter {
  LetterCharType charType = LetterCharType::A;
  std::shared_ptr<Mesh> letterMesh;

  // The letter as a one-character text ("A" to "Z").
  char character() const { return static_cast<char>('A' + static_cast<int>(charType)); }
};

}  // namespace zeno
