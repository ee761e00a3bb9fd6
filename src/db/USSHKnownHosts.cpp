/*
 * Reads and appends OpenSSH-style known_hosts lines and describes host keys for a person. Check
 * rereads the file and keeps the lines whose comma-separated host list names the host and port. It
 * imports each stored key and compares it with the received one: an equal key gives Known,
 * otherwise any readable key gives Changed, and none gives Unknown. Add exports the key to base64,
 * appends one line and replaces the file in one step. Bits parses RSA and DSA key blobs itself;
 * other key types have fixed lengths.
 */
#include "db/USSHKnownHosts.h"

#include "db/USSHHandles.h"
#include "platform/UException.h"
#include "platform/UFileUtil.h"

#include <QFile>
#include <QList>

namespace {

// Bit length of an SSH mpint (big-endian, possibly with a leading zero byte).
int MpintBits(const QByteArray& value) {
    // Leading zero bytes, such as the mpint sign byte, carry no bits; an empty or all-zero value
    // gives 0.
    int i = 0;
    while (i < value.size() && value[i] == 0) ++i;
    if (i == value.size()) return 0;
    int bits = int(value.size() - i) * 8;
    // Example: bytes 00 01 00 skip to 01 00, which is 2 bytes or 16 bits; the top byte 0x01 needs
    // seven shifts to reach bit 7, leaving 9 bits.
    for (auto top = static_cast<unsigned char>(value[i]); !(top & 0x80); top <<= 1) --bits;
    return bits;
}

// Reads the SSH wire-format strings of a public-key blob ("ssh-rsa", e, n / "ssh-dss", p, ...).
QList<QByteArray> WireStrings(const QByteArray& blob, int count) {
    QList<QByteArray> result;
    qsizetype pos = 0;
    // Each string is a 4-byte big-endian length followed by that many bytes; parsing stops after
    // count strings or at a truncated header.
    while (result.size() < count && pos + 4 <= blob.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(blob.constData() + pos);
        const quint32 len = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
        pos += 4;
        // A length running past the end stops parsing, so the caller gets fewer strings than asked
        // for and Bits reports 0.
        if (len > quint32(blob.size() - pos)) break;
        result.append(blob.mid(pos, qsizetype(len)));
        pos += qsizetype(len);
    }
    return result;
}

QByteArray PublicKeyBase64(ssh_key key) {
    char* raw = nullptr;
    // An empty result means the key could not be exported; Add and Bits both rely on that.
    if (ssh_pki_export_pubkey_base64(key, &raw) != SSH_OK || !raw) return {};
    // Frees libssh's buffer after the QByteArray below copies it.
    TSSHCharPtr owner(raw);
    return QByteArray(raw);
}

struct TEntry {
    QByteArray Type;
    QByteArray Base64;
};

// The entries of the file whose host list names exactly this host and port.
QList<TEntry> EntriesFor(const QByteArray& text, const QString& host, int port) {
    QList<QByteArray> names{TSSHKnownHosts::EntryName(host, port).toUtf8()};
    // Port 22 matches both "host" and "[host]:22"; other ports match only "[host]:port".
    if (port == 22) names.append(QStringLiteral("[%1]:22").arg(host.toLower()).toUtf8());
    QList<TEntry> result;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        // Comments and marker lines are skipped.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('@')) continue;
        // simplified turns tabs and runs of spaces into single spaces so that the split yields
        // clean fields; a usable line needs hosts, type and key.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3) continue;
        bool matches = false;
        for (const QByteArray& pattern : fields[0].split(','))
            if (names.contains(pattern.toLower())) matches = true;
        if (matches) result.append({fields[1], fields[2]});
    }
    return result;
}

}  // namespace

QString TSSHHostKey::Fingerprint(ssh_key key) {
    unsigned char* hash = nullptr;
    size_t length = 0;
    // Returns an empty string when hashing fails; the hash buffer is cleaned here, and the text is
    // freed by TSSHCharPtr.
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK) return {};
    TSSHCharPtr text(ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length));
    ssh_clean_pubkey_hash(&hash);
    return text ? QString::fromLatin1(text.get()) : QString();
}

int TSSHHostKey::Bits(ssh_key key) {
    // ECDSA and ED25519 lengths follow from the curve. For RSA, the modulus (the blob's third
    // string) gives the bits; for DSA, the prime p (the second string) does.
    switch (ssh_key_type(key)) {
    case SSH_KEYTYPE_ED25519:
    case SSH_KEYTYPE_SK_ED25519:
    case SSH_KEYTYPE_ECDSA_P256:
    case SSH_KEYTYPE_SK_ECDSA:
        return 256;
    case SSH_KEYTYPE_ECDSA_P384:
        return 384;
    case SSH_KEYTYPE_ECDSA_P521:
        return 521;
    case SSH_KEYTYPE_RSA: {
        const auto parts = WireStrings(QByteArray::fromBase64(PublicKeyBase64(key)), 3);
        return parts.size() == 3 ? MpintBits(parts[2]) : 0;
    }
    case SSH_KEYTYPE_DSS: {
        const auto parts = WireStrings(QByteArray::fromBase64(PublicKeyBase64(key)), 2);
        return parts.size() == 2 ? MpintBits(parts[1]) : 0;
    }
    default:
        return 0;
    }
}

TSSHKnownHosts::TSSHKnownHosts(QString filePath) : FFilePath(std::move(filePath)) {}

QString TSSHKnownHosts::EntryName(const QString& host, int port) {
    // OpenSSH compares host names without regard to case and writes them in lower case.
    const QString name = host.toLower();
    return port == 22 ? name : QStringLiteral("[%1]:%2").arg(name).arg(port);
}

TSSHHostKeyCheck TSSHKnownHosts::Check(const QString& host, int port, ssh_key key) const {
    TSSHHostKeyCheck result;
    // A missing file means Unknown, not an error.
    if (!QFile::exists(FFilePath)) return result;
    QFile file(FFilePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read the known SSH host keys \"%1\": %2").arg(FFilePath, file.errorString()));
    const QList<TEntry> entries = EntriesFor(file.readAll(), host, port);
    for (const TEntry& entry : entries) {
        ssh_key raw = nullptr;
        const enum ssh_keytypes_e type = ssh_key_type_from_name(entry.Type.constData());
        if (type == SSH_KEYTYPE_UNKNOWN || ssh_pki_import_pubkey_base64(entry.Base64.constData(), type, &raw) != SSH_OK)
            continue;  // an unreadable line can neither vouch for nor against the server
        TSSHKeyPtr stored(raw);
        // One equal key settles Known, even after mismatching lines.
        if (ssh_key_cmp(stored.get(), key, SSH_KEY_CMP_PUBLIC) == 0) {
            result.Status = TSSHHostKeyCheck::TStatus::Known;
            return result;
        }
        // Only the first mismatching key's fingerprint is kept; since Changed needs a readable
        // key, unreadable lines alone still leave Unknown.
        if (result.KnownFingerprint.isEmpty()) result.KnownFingerprint = TSSHHostKey::Fingerprint(stored.get());
        result.Status = TSSHHostKeyCheck::TStatus::Changed;
    }
    return result;
}

void TSSHKnownHosts::Add(const QString& host, int port, ssh_key key) {
    const QByteArray base64 = PublicKeyBase64(key);
    const char* type = ssh_key_type_to_char(ssh_key_type(key));
    if (base64.isEmpty() || !type)
        throw Exception(QStringLiteral("Cannot store the SSH host key of %1: the key cannot be exported").arg(EntryName(host, port)));
    QByteArray text;
    if (QFile::exists(FFilePath)) {
        text = TFileUtil::ReadAll(FFilePath);
        // A missing final newline is added so that the new entry does not join the last line.
        if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
    }
    // Example: host Db on port 2222 gives a line starting "[db]:2222 ", followed by the key type
    // name and its base64.
    text += EntryName(host, port).toUtf8() + ' ' + type + ' ' + base64 + '\n';
    TFileUtil::WriteAtomically(FFilePath, text);
}
