/*
 * Checks that the pagecipher routines (HMAC-SHA1 over two pieces, PBKDF2-HMAC-SHA1 and unpadded
 * AES-256-CBC) give byte-for-byte the same output as OpenSSL, and that banks move both ways
 * between SQLCipher's own routines and ours. The `reference*` helpers call OpenSSL one-shot
 * functions and the `our*` helpers call `pc`, so every comparison is hex against hex. Slot order
 * matters: the first slot writes a bank before `pc::install()` runs in this process, then installs
 * and reads it back, so it must stay first. The remaining slots vary keys, sizes and threads to
 * catch state left over between calls.
 */
#define OPENSSL_SUPPRESS_DEPRECATED

#include "storage/Database.h"
#include "storage/PageCipher.h"

#include <QtTest>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sqlite3.h>

#include <thread>
#include <vector>

using namespace orlendo;
namespace pc = orlendo::pagecipher;

namespace {

// Deterministic bytes for a seed; the `i >> 8` term shifts each 256-byte run, so a long page does
// not repeat with period 256. A size of 0 gives an empty array.
QByteArray pattern(int size, int seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 17 + (i >> 8)) & 0xff);
    return bytes;
}

const unsigned char* bytesOf(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }

// Takes the whole message at once; callers pass `in + in2` to match the two pieces given to
// `ourHmac`.
QByteArray referenceHmac(const QByteArray& key, const QByteArray& message) {
    unsigned char out[pc::kSha1Size];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.constData(), int(key.size()), bytesOf(message), size_t(message.size()), out, &length);
    return QByteArray(reinterpret_cast<const char*>(out), int(length));
}

// Padding is off, so the output is exactly as long as the input and every input used here is whole
// 16-byte blocks (4048 = 253 × 16, 1024 = 64 × 16); the update call then writes all of it and no
// final call is made.
QByteArray referenceAes(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
    QByteArray out(in.size(), Qt::Uninitialized);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0;
    EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, bytesOf(key), bytesOf(iv), encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(context, 0);
    EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written, bytesOf(in), int(in.size()));
    EVP_CIPHER_CTX_free(context);
    return out;
}

QByteArray ourHmac(const QByteArray& key, const QByteArray& in, const QByteArray& in2) {
    unsigned char out[pc::kSha1Size];
    pc::hmacSha1(bytesOf(key), int(key.size()), bytesOf(in), int(in.size()), bytesOf(in2), int(in2.size()), out);
    return QByteArray(reinterpret_cast<const char*>(out), pc::kSha1Size);
}

// A failed call returns an empty array, which then fails the comparison against the reference.
QByteArray ourAes(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
    QByteArray out(in.size(), Qt::Uninitialized);
    if (!pc::aes256Cbc(encrypt, bytesOf(key), bytesOf(iv), bytesOf(in), int(in.size()),
                       reinterpret_cast<unsigned char*>(out.data())))
        return {};
    return out;
}

} // namespace

class TestPageCipher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First: nothing has opened a bank in this process yet, so the bank below is written by
    // SQLCipher's own routines.
    void banksStayReadableBothWays() {
        QTemporaryDir dir;
        const QString theirs = dir.filePath(QStringLiteral("theirs.db3"));
        {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(theirs.toUtf8().constData(), &raw), SQLITE_OK);
            // The key must be set before the first statement so SQLCipher encrypts the new file.
            sqlite3_key(raw, Database::kPassPhrase, int(strlen(Database::kPassPhrase)));
            // The `insert … select` doubles the single row, giving the two values the read below
            // expects.
            QCOMPARE(sqlite3_exec(raw,
                                  "PRAGMA cipher_page_size = 4096; create table t(v text); "
                                  "insert into t values('阿司匹林'); insert into t select v || 'x' from t;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(raw);
        }

        // From here on the bank's page routines are ours, so opening `theirs` tests that ours read
        // SQLCipher's pages.
        QVERIFY2(pc::install(), "the bank routines did not take over from SQLCipher's");
        auto read = Database::open(theirs);
        QCOMPARE(read->scalarText(QStringLiteral("select group_concat(v, '|') from t")).value(),
                 QStringLiteral("阿司匹林|阿司匹林x"));

        // Written with ours, read by the sqlcipher program (SQLCipher's routines, another process).
        const QString ours = dir.filePath(QStringLiteral("ours.db3"));
        {
            // 300 rows of about 200 characters each span many 4096-byte pages.
            auto written = Database::create(ours);
            written->exec(QStringLiteral("create table t(v text)"));
            for (int i = 0; i < 300; ++i) // several pages
                written->exec(QStringLiteral("insert into t values(?)"), {QString(200, QChar(u'药')) + QString::number(i)});
        }
        // A wrong pass phrase has to fail when the bank is opened rather than yield unreadable
        // pages.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::open(ours, "wrong pass phrase"));
        const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        QVERIFY2(!program.isEmpty(), "the sqlcipher program is missing (scripts/install-deps.sh installs it)");
        QProcess sqlcipher;
        sqlcipher.start(program, {ours});
        QVERIFY(sqlcipher.waitForStarted());
        // The page size is given again so the separate program reads the file with the same
        // 4096-byte pages.
        sqlcipher.write(QByteArray("PRAGMA key='") + Database::kPassPhrase +
                        "';\nPRAGMA cipher_page_size = 4096;\nselect count(*), sum(length(v)) from t;\n");
        sqlcipher.closeWriteChannel();
        QVERIFY(sqlcipher.waitForFinished(10000));
        // Each value is 200 characters plus the digits of `i`: ten one-digit, ninety two-digit and
        // two hundred three-digit numbers, so the sum is 60000 + 10 + 180 + 600 = 60790.
        QCOMPARE(QString::fromUtf8(sqlcipher.readAllStandardOutput()).trimmed(),
                 QStringLiteral("300|%1").arg(300 * 200 + 10 * 1 + 90 * 2 + 200 * 3));
    }

    void hmacMatchesOpenSsl_data() {
        QTest::addColumn<int>("keySize");
        QTest::addColumn<int>("inSize");
        QTest::addColumn<int>("in2Size");
        QTest::newRow("page and its number") << 32 << 4048 << 4;
        QTest::newRow("empty message and key") << 0 << 0 << 0;
        // SHA-1 pads with one byte and an 8-byte length, so 55 bytes exactly fill one 64-byte
        // block and 56 + 1 force a second one.
        QTest::newRow("message ends at the block's length field") << 20 << 55 << 0;
        QTest::newRow("message needs a block of padding") << 20 << 56 << 1;
        // A 64-byte key is used as it stands, while the 100-byte key in the next row exceeds the
        // block and is hashed first.
        QTest::newRow("key of a whole block") << 64 << 64 << 0;
        QTest::newRow("key longer than a block is hashed") << 100 << 1 << 4;
    }
    void hmacMatchesOpenSsl() {
        QFETCH(int, keySize);
        QFETCH(int, inSize);
        QFETCH(int, in2Size);
        const QByteArray in = pattern(inSize, 1);
        const QByteArray in2 = pattern(in2Size, 2);
        // Twice with a key in between: the state kept from the last key must not leak into the next.
        for (const QByteArray& key : {pattern(keySize, 3), pattern(keySize, 4), pattern(keySize, 3)})
            QCOMPARE(ourHmac(key, in, in2).toHex(), referenceHmac(key, in + in2).toHex());
    }

    void pbkdf2MatchesOpenSsl_data() {
        QTest::addColumn<int>("passSize");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("keySize");
        // SHA-1 gives 20 bytes a block, so 32 bytes need two blocks, 45 need three (20 + 20 + 5)
        // and 7 is part of one.
        QTest::newRow("page key: 64,000 rounds, two blocks") << 20 << 64000 << 32;
        QTest::newRow("signing key: 2 rounds") << 32 << 2 << 32;
        QTest::newRow("one round, part of a block") << 5 << 1 << 7;
        QTest::newRow("three blocks") << 20 << 10 << 45;
        QTest::newRow("pass phrase longer than a block") << 90 << 3 << 20;
    }
    void pbkdf2MatchesOpenSsl() {
        QFETCH(int, passSize);
        QFETCH(int, iterations);
        QFETCH(int, keySize);
        const QByteArray pass = pattern(passSize, 5);
        const QByteArray salt = pattern(16, 6);
        QByteArray mine(keySize, Qt::Uninitialized);
        QByteArray theirs(keySize, Qt::Uninitialized);
        pc::pbkdf2HmacSha1(bytesOf(pass), int(pass.size()), bytesOf(salt), int(salt.size()), iterations,
                           reinterpret_cast<unsigned char*>(mine.data()), keySize);
        QCOMPARE(PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()), bytesOf(salt), int(salt.size()), iterations,
                                        keySize, reinterpret_cast<unsigned char*>(theirs.data())),
                 1);
        QCOMPARE(mine.toHex(), theirs.toHex());
    }

    void aesMatchesOpenSslAcrossKeysAndIvs() {
        const QByteArray page = pattern(4048, 7);
        // Keys and IVs change between calls in both directions, as pages of two banks interleave.
        const QList<QPair<int, int>> calls{{1, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 1}};
        for (const auto& [keySeed, ivSeed] : calls) {
            const QByteArray key = pattern(pc::kAesKeySize, keySeed);
            const QByteArray iv = pattern(pc::kAesBlockSize, ivSeed + 10);
            const QByteArray encrypted = ourAes(true, key, iv, page);
            QCOMPARE(encrypted.toHex(), referenceAes(true, key, iv, page).toHex());
            // Decrypting our ciphertext must give the page back.
            QCOMPARE(ourAes(false, key, iv, encrypted).toHex(), page.toHex());
        }
    }

    void threadsKeepTheirOwnKeys() {
        constexpr int kThreads = 4;
        // One counter per thread, written only by its own thread, because QCOMPARE cannot report
        // from a worker thread; the counters are compared after every thread has joined.
        std::vector<int> mismatches(kThreads, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t, &mismatches] {
                // Each thread keeps one key of its own across 200 rounds while the others use
                // theirs at the same time.
                const QByteArray key = pattern(pc::kAesKeySize, 100 + t);
                for (int round = 0; round < 200; ++round) {
                    const QByteArray page = pattern(1024, round * kThreads + t);
                    const QByteArray iv = pattern(pc::kAesBlockSize, round);
                    if (ourHmac(key, page, {}) != referenceHmac(key, page) ||
                        ourAes(false, key, iv, page) != referenceAes(false, key, iv, page))
                        ++mismatches[size_t(t)];
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(mismatches, std::vector<int>(kThreads, 0));
    }
};

QTEST_GUILESS_MAIN(TestPageCipher)
#include "test_pagecipher.moc"
