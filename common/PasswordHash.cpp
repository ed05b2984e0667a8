/*
 * Turns a typed password into a libsodium Argon2id string and checks passwords against such
 * strings, wiping each UTF-8 copy of the password once the library has read it. hash() and
 * verify() first make sure libsodium is ready. verify() turns away any stored text without the
 * Argon2id prefix before hashing anything, so legacy plain text never reaches the library.
 * verifyAgainstNothing() feeds a random hash through verify(); that hash is built once with
 * hash()'s costs, so the time spent matches a real check.
 */
#include "common/PasswordHash.h"

#include "common/PasswordMemory.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void ensureInitialised()
{
    // sodium_init() returns 0 the first time and 1 once it is already done, so calling it before
    // every operation is harmless; only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

QString base64(const unsigned char* bytes, size_t length)
{
    // The encoded length counts a terminating NUL, so the buffer holds the text plus that NUL and
    // fromLatin1() below stops at it.
    QByteArray text(static_cast<qsizetype>(sodium_base64_ENCODED_LEN(length,
                                                                     sodium_base64_VARIANT_ORIGINAL_NO_PADDING)),
                    '\0');
    sodium_bin2base64(text.data(), static_cast<size_t>(text.size()), bytes, length,
                      sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    return QString::fromLatin1(text.constData());
}

// A well-formed hash with a random salt and digest, in the form and with the costs of
// hash(): verifying against it runs the whole computation and never succeeds.
const QString& hashOfNothing()
{
    // Built on the first call only, under thread-safe static initialisation, and reused
    // afterwards; the memory cost is written in kibibytes, as the encoded string expects.
    static const QString made = [] {
        ensureInitialised();
        unsigned char salt[crypto_pwhash_SALTBYTES];
        unsigned char digest[32];
        randombytes_buf(salt, sizeof salt);
        randombytes_buf(digest, sizeof digest);
        return QStringLiteral("%1v=19$m=%2,t=%3,p=1$%4$%5")
            .arg(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))
            .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
            .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE)
            .arg(base64(salt, sizeof salt), base64(digest, sizeof digest));
    }();
    return made;
}

} // namespace

namespace PasswordHash {

QString hash(const QString& password)
{
    ensureInitialised();
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int status = crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Runs before the status test, so the copy is cleared even when hashing fails and the function
    // throws.
    PasswordMemory::wipe(utf8);
    if (status != 0)
        throw std::runtime_error("not enough memory to hash the password");
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& password)
{
    ensureInitialised();
    // Anything without the prefix, a legacy plain-text password included, is refused here without
    // any hashing work, so a caller must deal with plain text on its own.
    if (!isHash(storedHash))
        return false;
    const QByteArray stored = storedHash.toLatin1();
    QByteArray utf8 = password.toUtf8();
    const bool matches = crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                                  static_cast<unsigned long long>(utf8.size())) == 0;
    PasswordMemory::wipe(utf8);
    return matches;
}

void verifyAgainstNothing(const QString& password)
{
    // The result is discarded; only the time the check takes matters.
    verify(hashOfNothing(), password);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(hashPrefix());
}

QString hashPrefix()
{
    return QString::fromLatin1(crypto_pwhash_argon2id_STRPREFIX);
}

} // namespace PasswordHash
