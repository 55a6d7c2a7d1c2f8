/*
 * Turns 16-bit messages into 31-bit codewords and recovers them from words with up to three
 * flipped bits. The constructor does the costly work in a fixed order: field tables, then the
 * generator polynomial built with them, then lookup tables built with the generator. After that
 * the packed paths only read those tables, and Encode and Decode wrap them, converting between
 * one-entry-per-bit arrays and packed integers. DecodeAlgebraic goes without the lookup tables and
 * works from the field tables alone.
 */
#include "watermark/Bch31Codec.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "watermark/WatermarkArgumentException.h"

namespace Orvane::WaterMark {

// The constexpr constructor makes this a constant initialization, so the value is ready before any
// dynamic initializer in the program runs.
const Bch31Codec::DecodeResult Bch31Codec::DecodeResult::Failed{};

Bch31Codec::Bch31Codec() {
  BuildFieldTables();
  BuildGenerator();
  BuildFastTables();
}

void Bch31Codec::BuildFieldTables() {
  // Zero is no power of alpha, so its log stays -1; Multiply tests for zero before it reads a log.
  m_alphaLog.fill(-1);
  m_alphaPower[0] = 1;
  m_alphaLog[1] = 0;
  for (int i = 1; i < N; ++i) {
    const int previous = m_alphaPower[i - 1];
    int v = previous << 1;
    // The shift sets bit 5, which the mask below drops; the XOR adds what x^5 reduces to. For i =
    // 5, previous is 16, the shift gives 32, XOR 5 gives 37 and the mask leaves 5.
    if ((previous & 0x10) != 0) v ^= PrimitivePolynomial & 0x0F;  // x^5 = x^2 + 1, i.e. XOR 5
    v &= 0x1F;
    m_alphaPower[i] = v;
    m_alphaLog[v] = i;
  }
}

int Bch31Codec::Alpha(int exponent) const {
  int e = exponent % N;
  // C++ keeps the sign of the dividend, and the Chien search passes negative exponents: -3 becomes
  // 28.
  if (e < 0) e += N;
  return m_alphaPower[e];
}

int Bch31Codec::Multiply(int left, int right) const {
  if (left == 0 || right == 0) return 0;
  // Two logs add up to at most 60, so the modulo brings the sum back into the 31-entry power
  // table.
  return m_alphaPower[(m_alphaLog[left] + m_alphaLog[right]) % N];
}

// The value must not be 0, which has no inverse. The outer modulo serves the value 1: its log is
// 0, and 31 would lie past the table's end.
int Bch31Codec::Inverse(int value) const { return m_alphaPower[(N - m_alphaLog[value]) % N]; }

int Bch31Codec::Evaluate(std::span<const std::uint8_t> polynomial, int x) const {
  int r = 0;
  // Horner's rule from the highest power down; addition in this field is XOR.
  for (std::size_t i = polynomial.size(); i-- > 0;) r = Multiply(r, x) ^ polynomial[i];
  return r;
}

// Multiplies (x + alpha^c) over the exponents c reached by repeated doubling, lowest power first
// in the result. Exponent 3 gives 3, 6, 12, 24, 17 and then 3 again, so the polynomial has degree
// 5.
std::vector<int> Bch31Codec::MinimalPolynomial(int exponent) const {
  std::vector<int> coset;
  int member = exponent % N;
  do {
    coset.push_back(member);
    member = (member * 2) % N;
  } while (member != coset.front());

  std::vector<int> polynomial{1};
  for (const int c : coset) {
    const int root = Alpha(c);
    std::vector<int> next(polynomial.size() + 1, 0);
    for (std::size_t k = 0; k < polynomial.size(); ++k) {
      next[k + 1] ^= polynomial[k];              // x · p
      next[k] ^= Multiply(polynomial[k], root);  // α^c · p
    }
    polynomial = std::move(next);
  }
  return polynomial;
}

std::vector<std::uint8_t> Bch31Codec::ToBinary(const std::vector<int>& values) {
  std::vector<std::uint8_t> binary(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A root set closed under squaring gives coefficients of 0 and 1, so any other value means the
    // field tables are wrong.
    if (values[i] != 0 && values[i] != 1)
      throw std::logic_error(std::string(WatermarkMessages::MinimalPolynomialNotBinary));
    binary[i] = static_cast<std::uint8_t>(values[i]);
  }
  return binary;
}

bool Bch31Codec::Contains(const std::vector<std::vector<std::uint8_t>>& list,
                          const std::vector<std::uint8_t>& candidate) {
  return std::find(list.begin(), list.end(), candidate) != list.end();
}

void Bch31Codec::BuildGenerator() {
  std::vector<std::vector<std::uint8_t>> factors;
  for (int e = 1; e <= 2 * T; ++e) {
    std::vector<std::uint8_t> minimal = ToBinary(MinimalPolynomial(e));
    // Exponents 1, 2 and 4 share one minimal polynomial, and 3 and 6 another. Multiplying a
    // repeated factor in would raise the degree; with 5 there are three factors of degree 5, hence
    // 16 coefficients.
    if (!Contains(factors, minimal)) factors.push_back(std::move(minimal));
  }
  std::vector<std::uint8_t> g{1};
  for (const auto& factor : factors) {
    std::vector<std::uint8_t> product(g.size() + factor.size() - 1, 0);
    for (std::size_t i = 0; i < g.size(); ++i)
      for (std::size_t j = 0; j < factor.size(); ++j) product[i + j] ^= static_cast<std::uint8_t>(g[i] & factor[j]);
    g = std::move(product);
  }
  if (g.size() != m_generator.size()) throw std::logic_error(std::string(WatermarkMessages::GeneratorDegree));
  std::copy(g.begin(), g.end(), m_generator.begin());
  m_generatorMask = 0;
  for (std::size_t i = 0; i < g.size(); ++i) m_generatorMask |= static_cast<std::uint32_t>(g[i]) << i;
}

Bch31Codec::Word Bch31Codec::LongDivisionEncode(std::uint16_t message) const {
  Word word{};
  for (int i = 0; i < K; ++i) word[ParityBits + i] = static_cast<std::uint8_t>((message >> i) & 1u);
  Word remainder = word;
  // Each step clears the highest remaining message bit, because the generator's top coefficient is
  // 1. What is left below bit 15 becomes the parity, which makes the whole word divisible by the
  // generator.
  for (int i = N - 1; i >= ParityBits; --i) {
    if (remainder[i] == 1) {
      for (int k = 0; k <= ParityBits; ++k) remainder[i - ParityBits + k] ^= m_generator[k];
    }
  }
  for (int i = 0; i < ParityBits; ++i) word[i] = remainder[i];
  return word;
}

// The same division as in LongDivisionEncode, but on the packed word; the result fits in 15 bits
// and is 0 exactly for codewords.
std::uint32_t Bch31Codec::Remainder(std::uint32_t word) const noexcept {
  word &= WordMask;
  for (int i = N - 1; i >= ParityBits; --i) {
    if ((word >> i) & 1u) word ^= m_generatorMask << (i - ParityBits);
  }
  return word;
}

void Bch31Codec::BuildFastTables() {
  // Encoding tables from the long division; parity is linear in the message, so two byte tables suffice.
  for (std::uint32_t b = 0; b < 256; ++b) {
    m_encodeLow[b] = Pack(LongDivisionEncode(static_cast<std::uint16_t>(b))) & ((1u << ParityBits) - 1);
    m_encodeHigh[b] = Pack(LongDivisionEncode(static_cast<std::uint16_t>(b << 8))) & ((1u << ParityBits) - 1);
  }
  for (int k = 0; k < 4; ++k)
    for (std::uint32_t b = 0; b < 256; ++b)
      m_syndromeByte[k][b] = static_cast<std::uint16_t>(Remainder((b << (8 * k)) & WordMask));

  // Every pattern of weight <= 3 has its own syndrome (minimum distance 7).
  m_errorOfSyndrome.assign(1u << ParityBits, NoPattern);
  // Uses Syndrome, so the byte tables above must be filled first. Finding a slot taken would mean
  // two patterns can't be told apart. The 1 + 31 + 465 + 4495 = 4992 patterns leave the other
  // slots of the 32,768 at NoPattern.
  auto place = [this](std::uint32_t pattern) {
    std::uint32_t& slot = m_errorOfSyndrome[Syndrome(pattern)];
    if (slot != NoPattern) throw std::logic_error("BCH 伴随式表冲突");
    slot = pattern;
  };
  // The empty pattern takes syndrome 0, so an undamaged word decodes as a success with no
  // corrected bits.
  place(0);
  for (int a = 0; a < N; ++a) {
    place(1u << a);
    for (int b = a + 1; b < N; ++b) {
      place((1u << a) | (1u << b));
      for (int c = b + 1; c < N; ++c) place((1u << a) | (1u << b) | (1u << c));
    }
  }
}

std::uint32_t Bch31Codec::Pack(std::span<const std::uint8_t, N> word) noexcept {
  std::uint32_t packed = 0;
  for (int i = 0; i < N; ++i) packed |= static_cast<std::uint32_t>(word[i] != 0) << i;
  return packed;
}

Bch31Codec::Word Bch31Codec::Unpack(std::uint32_t packed) noexcept {
  Word word{};
  for (int i = 0; i < N; ++i) word[i] = static_cast<std::uint8_t>((packed >> i) & 1u);
  return word;
}

Bch31Codec::Word Bch31Codec::Encode(std::uint16_t message) const { return Unpack(EncodePacked(message)); }

Bch31Codec::DecodeResult Bch31Codec::DecodePacked(std::uint32_t word) const noexcept {
  // Clearing bit 31 keeps the shifted message within 16 bits.
  word &= WordMask;
  const std::uint32_t error = ErrorPattern(Syndrome(word));
  if (error == NoPattern) return DecodeResult::Failed;
  return DecodeResult(true, static_cast<std::uint16_t>((word ^ error) >> ParityBits), std::popcount(error));
}

Bch31Codec::DecodeResult Bch31Codec::Decode(std::span<const std::uint8_t> received) const {
  // This has to come before first<N>(), which requires at least 31 entries.
  if (received.size() != static_cast<std::size_t>(N)) {
    throw WatermarkArgumentException("received", std::string(WatermarkMessages::BchWordLength));
  }
  return DecodePacked(Pack(received.first<N>()));
}

std::uint16_t Bch31Codec::Extract(std::span<const std::uint8_t> codeword) {
  std::uint16_t message = 0;
  for (int i = 0; i < K; ++i) message |= static_cast<std::uint16_t>((codeword[ParityBits + i] & 1u) << i);
  return message;
}

Bch31Codec::DecodeResult Bch31Codec::DecodeAlgebraic(std::span<const std::uint8_t> received) const {
  if (received.size() != static_cast<std::size_t>(N)) {
    throw WatermarkArgumentException("received", std::string(WatermarkMessages::BchWordLength));
  }
  Word word{};
  for (int i = 0; i < N; ++i) word[i] = received[i] != 0 ? 1 : 0;

  constexpr int syndromeCount = 2 * T;
  // Index 0 is unused, so that s[j] is the word's value at alpha^j, as in the usual formulas.
  std::array<int, syndromeCount + 1> s{};
  bool allZero = true;
  for (int j = 1; j <= syndromeCount; ++j) {
    s[j] = Evaluate(word, Alpha(j));
    allZero = allZero && s[j] == 0;
  }
  if (allZero) return DecodeResult(true, Extract(word), 0);

  // Berlekamp–Massey over the six syndromes.
  std::array<int, 8> c{1};
  std::array<int, 8> b{1};
  int length = 0;
  int previousDiscrepancy = 1;
  int shift = 1;
  for (int j = 1; j <= syndromeCount; ++j) {
    int d = s[j];
    // The discrepancy is how far the current locator c is from predicting s[j]. For a single error
    // at position p, the first round sets c to 1 + alpha^p x, and the later discrepancies are 0.
    for (int l = 1; l <= length; ++l) d ^= Multiply(c[l], s[j - l]);
    if (d != 0) {
      // The old c must be saved before the update, since it becomes b when the length grows.
      const std::array<int, 8> t = c;
      const int coefficient = Multiply(d, Inverse(previousDiscrepancy));
      for (int k = 0; k + shift < 8; ++k) c[k + shift] ^= Multiply(coefficient, b[k]);
      if (2 * length < j) {
        length = j - length;
        b = t;
        previousDiscrepancy = d;
        shift = 1;
      } else {
        ++shift;
      }
    } else {
      ++shift;
    }
  }
  // A locator longer than 3 means more errors than the code can correct.
  if (length >= 4) return DecodeResult::Failed;

  // Chien search.
  std::array<int, N> positions{};
  int found = 0;
  for (int l = 0; l < N; ++l) {
    // An error at position l makes alpha^-l a root of the locator.
    const int x = Alpha(-l);
    int r = 0;
    for (int k = length; k >= 0; --k) r = Multiply(r, x) ^ c[k];
    if (r == 0) positions[found++] = l;
  }
  // Fewer roots than the length means the locator doesn't split into distinct positions, so no
  // valid correction follows from it.
  if (found != length) return DecodeResult::Failed;

  Word corrected = word;
  for (int i = 0; i < found; ++i) corrected[positions[i]] ^= 1;
  for (int j = 1; j <= syndromeCount; ++j) {
    if (Evaluate(corrected, Alpha(j)) != 0) return DecodeResult::Failed;
  }
  return DecodeResult(true, Extract(corrected), length);
}

}  // namespace Orvane::WaterMark
