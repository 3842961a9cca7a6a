#include "app/shipped_data_check.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const char* const kShippedChecksumList = "shipped_data.sha256";

namespace {

// The list's checksum for the file name, as lower-case hex; empty when it names none.
QByteArray ListedChecksum(const QString& folder, const QString& name) {
    QFile list(QDir(folder).filePath(QString::fromLatin1(kShippedChecksumList)));
    if (!list.open(QIODevice::ReadOnly)) return {};
    const QByteArray wanted = name.toUtf8();
    while (!list.atEnd()) {
        // "checksum  name", or "checksum *name" as sha256sum writes in binary mode.
        const QByteArray line = list.readLine().trimmed();
        const int gap = int(line.indexOf(' '));
        if (gap <= 0 || gap + 2 > line.size()) continue;
        QByteArray listed = line.mid(gap + 2);
        if (listed == wanted) return line.left(gap).toLower();
    }
    return {};
}

}  // namespace

bool IsDamagedShippedFile(const QString& path) {
    const QFileInfo info(path);
    const QByteArray expected = ListedChecksum(info.absolutePath(), info.fileName());
    if (expected.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return true;
    return hash.result().toHex() != expected;
}
