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

// The build writes a line of some hundred bytes per listed file: a list far larger is no
// list it wrote, and is not read at all (a list of junk would hold the window).
constexpr int64_t kMostChecksumListBytes = 64 * 1024;
// Far above the largest listed file, and the build refuses to list a larger one: a file
// past it is not the one installed, told from its size without hashing it. Hashing this
// much takes a fraction of a second.
constexpr int64_t kMostShippedFileBytes = KV_SHIPPED_FILE_MOST_BYTES;
static_assert(kMostShippedFileBytes > 0 && kMostShippedFileBytes <= 16 * 1024 * 1024);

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
// in its place never makes the window wait, and of at most the given size; false for
// anything else.
bool OpenRegular(QFile& file, const QString& path, int64_t mostBytes) {
    std::FILE* handle = FileStream::OpenRegularFile(QFile::encodeName(path).constData(), mostBytes);
    if (handle == nullptr) return false;
    if (file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    std::fclose(handle);
    return false;
}

// The list's checksum for the file name, as lower-case hex; empty when the list cannot
// be read or names it with no checksum.
QByteArray ListedChecksum(const QString& folder, const QString& name) {
    QFile list;
    const QString path = QDir(folder).filePath(QString::fromLatin1(kShippedChecksumList));
    if (!OpenRegular(list, path, kMostChecksumListBytes)) return {};
    // Read with a bound too: the file may grow after its size was looked at.
    const QByteArray text = list.read(kMostChecksumListBytes + 1);
    if (text.size() > kMostChecksumListBytes) return {};
    const QByteArray wanted = name.toUtf8();
    for (const QByteArray& raw : text.split('\n')) {
        // "checksum  name", or "checksum *name" as sha256sum writes in binary mode.
        const QByteArray line = raw.trimmed();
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
    // Anything but a regular file of a size the build lists is not the file installed.
    QFile file;
    if (!OpenRegular(file, path, kMostShippedFileBytes)) return ShippedFileCheck::kDamaged;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block;
    int64_t total = 0;
    for (;;) {
        block = file.read(64 * 1024);
        if (block.isEmpty()) break;
        total += block.size();
        // Grown past the bound after its size was looked at.
        if (total > kMostShippedFileBytes) return ShippedFileCheck::kDamaged;
        hash.addData(block);
    }
    if (file.error() != QFileDevice::NoError) return ShippedFileCheck::kDamaged;
    return hash.result().toHex() == expected ? ShippedFileCheck::kWhole : ShippedFileCheck::kDamaged;
}
