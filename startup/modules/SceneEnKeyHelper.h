#pragma once
// Derives the client key from the key components' statics and the base-text resource "Data/t".
// Key texts are UTF-16 code units. They are secrets: never log or store them.
#include <string>

class SceneEnKeyHelper {
 public:
  // A text as long as the base text, over the key alphabet. Throws NullReferenceException when
  // the base-text resource is missing.
  static std::u16string GetClientEnKey();
};
