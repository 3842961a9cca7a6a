#include "app/shipped_data_check.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cctype>

#include "core/base/file_stream.h"

const char* const kShippedChecksumList = "shipped_data.sha256";

namespace {

// The names of the files the build lists, '/' between them (given by the build).
constexpr char kListedNames[] = KV_SHIPPED_DATA_FILES;

bool IsListedByTheBuild(const QString& name) {
    return QString::fromLatin1(kListedNames).split(QLatin1Char('/'), Qt::SkipEmptyParts).contains(name);
}

// 64 hex digits: a line damaged in its checksum's form is no line for the file.
bool IsChecksum(const QByteArray& text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Opens a file as the record readers do: a regular file only, so that a pipe or a device
// in its place never makes the window wait; false for anything else.
bool OpenRegular(QFile& file, const QString& path) {
    std::FILE* handle = FileStream::OpenRegularFile(QFile::encodeName(path).constData());
    if (handle == nullptr) return false;
    if (file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    std::fclose(handle);
    return false;
}

// The list's checksum for the file name, as lower-case hex; empty when the list cannot
// be read or names it with no checksum.
QByteArray ListedChecksum(const QString& folder, const QString& name) {
    QFile list;
    if (!OpenRegular(list, QDir(folder).filePath(QString::fromLatin1(kShippedChecksumList)))) return {};
    const QByteArray wanted = name.toUtf8();
    while (!list.atEnd()) {
        // "checksum  name", or "checksum *name" as sha256sum writes in binary mode.
        const QByteArray line = list.readLine().trimmed();
        const int gap = int(line.indexOf(' '));
        if (gap <= 0 || gap + 2 > line.size()) continue;
        const char mode = line[gap + 1];
        if (mode != ' ' && mode != '*') continue;
        QByteArray listed = line.mid(gap + 2);
        if (listed == wanted && IsChecksum(line.left(gap))) return line.left(gap).toLower();
    }
    return {};
}

}  // namespace

ShippedFileCheck CheckShippedFile(const QString& path) {
    const QFileInfo info(path);
    if (!IsListedByTheBuild(info.fileName())) return ShippedFileCheck::kNotListed;
    const QByteArray expected = ListedChecksum(info.absolutePath(), info.fileName());
    if (expected.isEmpty()) return ShippedFileCheck::kCannotCheck;
    // Anything but a regular file is not the file that was installed.
    QFile file;
    if (!OpenRegular(file, path)) return ShippedFileCheck::kDamaged;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return ShippedFileCheck::kDamaged;
    return hash.result().toHex() == expected ? ShippedFileCheck::kWhole : ShippedFileCheck::kDamaged;
}
