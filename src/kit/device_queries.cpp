/*
 * Hashes bytes with SHA-1 into hexadecimal text; a file is read whole into memory first.
 */
#include "kit/device_queries.h"

#include <QCryptographicHash>
#include <QFile>

QString ZIvComputeSha::computeShaOfData(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

QString ZIvComputeSha::computeSha1OfFileAt(const QString& path, int64_t& length) {
    // An empty file also leaves 0 but returns a digest, not a null string.
    length = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QByteArray contents = file.readAll();
    length = contents.size();
    return computeShaOfData(contents);
}
