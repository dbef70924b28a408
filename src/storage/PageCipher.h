#pragma once

// The cryptography of the bank files: every page encrypted with AES-256 in CBC mode and signed
// with HMAC-SHA1, the keys derived from the pass phrase with PBKDF2-HMAC-SHA1.
//
// SQLCipher computes these through OpenSSL calls that set everything up again for each page: a
// new context, the algorithm looked up, the key schedule and the HMAC pads computed afresh, and a
// fresh HMAC for each of the 2 x 64,000 rounds of the key derivation. These routines keep the keyed
// state of each thread and compute the very same bytes, which makes reading an encrypted bank and
// opening one markedly cheaper.

namespace orlendo::pagecipher {

constexpr int kSha1Size = 20;
constexpr int kAesKeySize = 32;
constexpr int kAesBlockSize = 16;

// Puts the routines below in place of SQLCipher's own for every connection opened from now on
// (called before the first bank is opened; cheap after the first call). True when they are in
// use; false, with SQLCipher's routines left in place, for a library other than the one these
// were checked against or when a self-check against OpenSSL's one-shot routines fails.
bool install();

// HMAC-SHA1 of `in` followed by `in2` (may be empty) under `key`.
void hmacSha1(const unsigned char* key, int keySize, const unsigned char* in, int inSize, const unsigned char* in2,
              int in2Size, unsigned char out[kSha1Size]);

// PBKDF2-HMAC-SHA1 of `pass` and `salt` with `iterations` (at least 1) rounds into `keySize` bytes.
void pbkdf2HmacSha1(const unsigned char* pass, int passSize, const unsigned char* salt, int saltSize, int iterations,
                    unsigned char* key, int keySize);

// AES-256-CBC without padding over `size` bytes (a multiple of the block size); false when
// OpenSSL refuses.
bool aes256Cbc(bool encrypt, const unsigned char key[kAesKeySize], const unsigned char iv[kAesBlockSize],
               const unsigned char* in, int size, unsigned char* out);

} // namespace orlendo::pagecipher
