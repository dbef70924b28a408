// OpenSSL's block-level SHA-1 (SHA1_Transform and friends) is what makes the keyed state cheap to
// reuse; it is marked deprecated in OpenSSL 3 but stays part of its interface.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "storage/PageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <string>

// SQLCipher 3.4's table of cryptographic routines. Its headers are not installed with the library,
// so the table is declared here as that version lays it out; install() checks the version and the
// table's size before it touches anything.
extern "C" {
struct SqlcipherProvider {
    int (*activate)(void* ctx);
    int (*deactivate)(void* ctx);
    const char* (*get_provider_name)(void* ctx);
    int (*add_random)(void* ctx, void* buffer, int length);
    int (*random)(void* ctx, void* buffer, int length);
    int (*hmac)(void* ctx, unsigned char* hmac_key, int key_sz, unsigned char* in, int in_sz, unsigned char* in2,
                int in2_sz, unsigned char* out);
    int (*kdf)(void* ctx, const unsigned char* pass, int pass_sz, unsigned char* salt, int salt_sz, int workfactor,
               int key_sz, unsigned char* key);
    int (*cipher)(void* ctx, int mode, unsigned char* key, int key_sz, unsigned char* iv, unsigned char* in,
                  int in_sz, unsigned char* out);
    int (*set_cipher)(void* ctx, const char* cipher_name);
    const char* (*get_cipher)(void* ctx);
    int (*get_key_sz)(void* ctx);
    int (*get_iv_sz)(void* ctx);
    int (*get_block_sz)(void* ctx);
    int (*get_hmac_sz)(void* ctx);
    int (*ctx_copy)(void* target_ctx, void* source_ctx);
    int (*ctx_cmp)(void* c1, void* c2);
    int (*ctx_init)(void** ctx);
    int (*ctx_free)(void** ctx);
    int (*fips_status)(void* ctx);
    const char* (*get_provider_version)(void* ctx);
};
SqlcipherProvider* sqlcipher_get_provider();
int sqlcipher_register_provider(SqlcipherProvider* provider);
void* sqlcipher_malloc(int size);
}

namespace orlendo::pagecipher {

namespace {

constexpr int kSha1BlockSize = 64;
constexpr int kCipherEncrypt = 1; // SQLCipher's mode values: 1 encrypts, 0 decrypts

// ------------------------------------------------------------------ keyed HMAC-SHA1 state

// The SHA-1 states after the inner and outer pads of one key: an HMAC under that key then costs
// the hashing of its message and one more block.
struct HmacPads {
    std::string key;
    bool valid = false;
    SHA_CTX inner{};
    SHA_CTX outer{};

    ~HmacPads() {
        OPENSSL_cleanse(key.data(), key.size());
        OPENSSL_cleanse(&inner, sizeof inner);
        OPENSSL_cleanse(&outer, sizeof outer);
    }
};

void computePads(const unsigned char* key, int keySize, SHA_CTX& inner, SHA_CTX& outer) {
    unsigned char block[kSha1BlockSize] = {};
    if (keySize > kSha1BlockSize)
        SHA1(key, size_t(keySize), block);
    else if (keySize > 0)
        std::memcpy(block, key, size_t(keySize));
    unsigned char pad[kSha1BlockSize];
    for (int i = 0; i < kSha1BlockSize; ++i)
        pad[i] = block[i] ^ 0x36;
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad, sizeof pad);
    for (int i = 0; i < kSha1BlockSize; ++i)
        pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad, sizeof pad);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
}

// The pads of the key last used on this thread (a connection uses one page key for its life).
const HmacPads& padsFor(const unsigned char* key, int keySize) {
    thread_local HmacPads pads;
    const bool same = pads.valid && pads.key.size() == size_t(keySize) &&
                      (keySize == 0 || std::memcmp(pads.key.data(), key, size_t(keySize)) == 0);
    if (!same) {
        pads.key.assign(reinterpret_cast<const char*>(key), size_t(std::max(keySize, 0)));
        computePads(key, keySize, pads.inner, pads.outer);
        pads.valid = true;
    }
    return pads;
}

void writeBigEndian(const SHA_CTX& state, unsigned char out[kSha1Size]) {
    const SHA_LONG words[5] = {state.h0, state.h1, state.h2, state.h3, state.h4};
    for (int i = 0; i < 5; ++i) {
        out[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
}

// A single padded SHA-1 block holding a 20-byte message that follows one block of pad: the
// message of every round of the key derivation after the first.
struct DigestBlock {
    unsigned char bytes[kSha1BlockSize] = {};
    DigestBlock() {
        bytes[kSha1Size] = 0x80;
        constexpr unsigned bits = (kSha1BlockSize + kSha1Size) * 8;
        bytes[kSha1BlockSize - 2] = static_cast<unsigned char>(bits >> 8);
        bytes[kSha1BlockSize - 1] = static_cast<unsigned char>(bits);
    }
    ~DigestBlock() { OPENSSL_cleanse(bytes, sizeof bytes); }
};

// ------------------------------------------------------------------ keyed AES state

// One context per direction with its key schedule; a page only brings a new IV.
struct AesContexts {
    EVP_CIPHER_CTX* context[2] = {nullptr, nullptr};
    unsigned char key[2][kAesKeySize] = {};
    bool keyed[2] = {false, false};

    ~AesContexts() {
        for (EVP_CIPHER_CTX* c : context)
            EVP_CIPHER_CTX_free(c);
        OPENSSL_cleanse(key, sizeof key);
    }
};

// ------------------------------------------------------------------ SQLCipher's entries

SqlcipherProvider g_stock{}; // SQLCipher's own routines, for what these do not cover

int providerHmac(void*, unsigned char* key, int keySize, unsigned char* in, int inSize, unsigned char* in2,
                 int in2Size, unsigned char* out) {
    hmacSha1(key, keySize, in, inSize, in2, in2Size, out);
    return SQLITE_OK;
}

int providerKdf(void* ctx, const unsigned char* pass, int passSize, unsigned char* salt, int saltSize, int iterations,
                int keySize, unsigned char* key) {
    if (iterations < 1 || keySize < 1)
        return g_stock.kdf(ctx, pass, passSize, salt, saltSize, iterations, keySize, key);
    pbkdf2HmacSha1(pass, passSize, salt, saltSize, iterations, key, keySize);
    return SQLITE_OK;
}

// The program never chooses another cipher than SQLCipher's default, AES-256-CBC, the one cipher
// with 32-byte keys among those SQLCipher 3 accepts in CBC mode; anything else goes to SQLCipher.
int providerCipher(void* ctx, int mode, unsigned char* key, int keySize, unsigned char* iv, unsigned char* in,
                   int inSize, unsigned char* out) {
    if (keySize == kAesKeySize && inSize % kAesBlockSize == 0 &&
        aes256Cbc(mode == kCipherEncrypt, key, iv, in, inSize, out))
        return SQLITE_OK;
    return g_stock.cipher(ctx, mode, key, keySize, iv, in, inSize, out);
}

// ------------------------------------------------------------------ installing

// The routines against OpenSSL's one-shot ones, on messages of the sizes SQLCipher uses.
bool agreesWithOpenSsl() {
    unsigned char key[kAesKeySize];
    unsigned char iv[kAesBlockSize];
    unsigned char page[4048];
    for (size_t i = 0; i < sizeof page; ++i)
        page[i] = static_cast<unsigned char>(i * 7 + 3);
    for (size_t i = 0; i < sizeof key; ++i)
        key[i] = static_cast<unsigned char>(200 - i);
    std::memcpy(iv, page + 100, sizeof iv);
    const unsigned char pageNumber[4] = {7, 0, 0, 0};

    unsigned char mine[kAesKeySize];
    unsigned char theirs[kAesKeySize];
    hmacSha1(key, sizeof key, page, sizeof page, pageNumber, sizeof pageNumber, mine);
    QByteArray joined(reinterpret_cast<const char*>(page), sizeof page);
    joined.append(reinterpret_cast<const char*>(pageNumber), sizeof pageNumber);
    unsigned int length = 0;
    HMAC(EVP_sha1(), key, sizeof key, reinterpret_cast<const unsigned char*>(joined.constData()),
         size_t(joined.size()), theirs, &length);
    if (length != kSha1Size || std::memcmp(mine, theirs, kSha1Size) != 0)
        return false;

    pbkdf2HmacSha1(page, 20, iv, sizeof iv, 3, mine, sizeof mine);
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(page), 20, iv, sizeof iv, 3, sizeof theirs, theirs) != 1 ||
        std::memcmp(mine, theirs, sizeof mine) != 0)
        return false;

    unsigned char encrypted[sizeof page];
    unsigned char decrypted[sizeof page];
    if (!aes256Cbc(true, key, iv, page, sizeof page, encrypted) ||
        !aes256Cbc(false, key, iv, encrypted, sizeof page, decrypted) ||
        std::memcmp(decrypted, page, sizeof page) != 0)
        return false;
    EVP_CIPHER_CTX* reference = EVP_CIPHER_CTX_new();
    unsigned char expected[sizeof page];
    int written = 0;
    const bool encryptedAlike = reference && EVP_EncryptInit_ex(reference, EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
                                EVP_CIPHER_CTX_set_padding(reference, 0) == 1 &&
                                EVP_EncryptUpdate(reference, expected, &written, page, sizeof page) == 1 &&
                                written == int(sizeof page) && std::memcmp(expected, encrypted, sizeof page) == 0;
    EVP_CIPHER_CTX_free(reference);
    return encryptedAlike;
}

bool installOnce() {
    // A connection that is never closed: SQLCipher drops its routine table whenever its last
    // encrypted connection closes and sets its own up again with the next one.
    sqlite3* keeper = nullptr;
    if (sqlite3_open_v2(":memory:", &keeper, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(keeper);
        return false;
    }
    sqlite3_stmt* version = nullptr;
    std::string cipherVersion;
    sqlite3_key(keeper, "keeper", 6);
    if (sqlite3_prepare_v2(keeper, "PRAGMA cipher_version", -1, &version, nullptr) == SQLITE_OK &&
        sqlite3_step(version) == SQLITE_ROW && sqlite3_column_text(version, 0))
        cipherVersion = reinterpret_cast<const char*>(sqlite3_column_text(version, 0));
    sqlite3_finalize(version);

    SqlcipherProvider* stock = sqlcipher_get_provider();
    if (cipherVersion.rfind("3.4.", 0) != 0 || !stock || sqlite3_msize(stock) != sizeof(SqlcipherProvider) ||
        !stock->hmac || !stock->kdf || !stock->cipher || !agreesWithOpenSsl()) {
        sqlite3_close_v2(keeper);
        return false;
    }
    auto* ours = static_cast<SqlcipherProvider*>(sqlcipher_malloc(int(sizeof(SqlcipherProvider))));
    if (!ours) {
        sqlite3_close_v2(keeper);
        return false;
    }
    g_stock = *stock;
    *ours = *stock;
    ours->hmac = providerHmac;
    ours->kdf = providerKdf;
    ours->cipher = providerCipher;
    sqlcipher_register_provider(ours); // SQLCipher owns it from here, and frees its own table
    return true;
}

} // namespace

bool install() {
    static const bool installed = installOnce();
    return installed;
}

void hmacSha1(const unsigned char* key, int keySize, const unsigned char* in, int inSize, const unsigned char* in2,
              int in2Size, unsigned char out[kSha1Size]) {
    const HmacPads& pads = padsFor(key, keySize);
    SHA_CTX state = pads.inner;
    SHA1_Update(&state, in, size_t(std::max(inSize, 0)));
    if (in2 && in2Size > 0)
        SHA1_Update(&state, in2, size_t(in2Size));
    unsigned char innerDigest[kSha1Size];
    SHA1_Final(innerDigest, &state);
    state = pads.outer;
    SHA1_Update(&state, innerDigest, sizeof innerDigest);
    SHA1_Final(out, &state);
    OPENSSL_cleanse(innerDigest, sizeof innerDigest);
}

void pbkdf2HmacSha1(const unsigned char* pass, int passSize, const unsigned char* salt, int saltSize, int iterations,
                    unsigned char* key, int keySize) {
    SHA_CTX inner;
    SHA_CTX outer;
    computePads(pass, passSize, inner, outer);
    DigestBlock innerBlock; // holds U(j-1), then U(j)
    DigestBlock outerBlock; // holds the inner digest of a round
    unsigned char sum[kSha1Size];
    for (int block = 1, done = 0; done < keySize; ++block) {
        // U1 = HMAC(pass, salt || INT(block))
        const unsigned char index[4] = {static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
                                        static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
        SHA_CTX state = inner;
        SHA1_Update(&state, salt, size_t(std::max(saltSize, 0)));
        SHA1_Update(&state, index, sizeof index);
        SHA1_Final(outerBlock.bytes, &state);
        state = outer;
        SHA1_Update(&state, outerBlock.bytes, kSha1Size);
        SHA1_Final(innerBlock.bytes, &state);
        std::memcpy(sum, innerBlock.bytes, kSha1Size);
        // U(j) = HMAC(pass, U(j-1)): two compressions of a prepared block each.
        for (int round = 1; round < iterations; ++round) {
            state = inner;
            SHA1_Transform(&state, innerBlock.bytes);
            writeBigEndian(state, outerBlock.bytes);
            state = outer;
            SHA1_Transform(&state, outerBlock.bytes);
            writeBigEndian(state, innerBlock.bytes);
            for (int i = 0; i < kSha1Size; ++i)
                sum[i] ^= innerBlock.bytes[i];
        }
        OPENSSL_cleanse(&state, sizeof state);
        const int take = std::min(kSha1Size, keySize - done);
        std::memcpy(key + done, sum, size_t(take));
        done += take;
    }
    OPENSSL_cleanse(sum, sizeof sum);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
}

bool aes256Cbc(bool encrypt, const unsigned char key[kAesKeySize], const unsigned char iv[kAesBlockSize],
               const unsigned char* in, int size, unsigned char* out) {
    thread_local AesContexts contexts;
    const int direction = encrypt ? 1 : 0;
    EVP_CIPHER_CTX*& context = contexts.context[direction];
    if (!context && !(context = EVP_CIPHER_CTX_new()))
        return false;
    bool ready;
    if (contexts.keyed[direction] && std::memcmp(contexts.key[direction], key, kAesKeySize) == 0) {
        ready = EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, iv, direction) == 1;
    } else {
        contexts.keyed[direction] = false;
        ready = EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key, iv, direction) == 1 &&
                EVP_CIPHER_CTX_set_padding(context, 0) == 1;
        if (ready) {
            std::memcpy(contexts.key[direction], key, kAesKeySize);
            contexts.keyed[direction] = true;
        }
    }
    int written = 0;
    if (!ready || EVP_CipherUpdate(context, out, &written, in, size) != 1 || written != size) {
        contexts.keyed[direction] = false; // set up afresh next time
        return false;
    }
    return true;
}

} // namespace orlendo::pagecipher
