#pragma once
// Device and system-version queries with their fixed answers on this platform, and the
// SHA-1 digest of data and files.

#include <QByteArray>
#include <QString>
#include <cstdint>

class ZIvSystem {
public:
    static bool isPad() { return true; }
    static bool isPhone() { return false; }
    static bool isTallPhone() { return false; }
    static bool isIPhoneVersionRunningOnIPadDevice() { return false; }
    static bool atLeastiOS6() { return true; }
    static bool atLeastiOS7() { return true; }
    static bool atLeastiOS8() { return true; }
    static bool atLeastiOS9() { return true; }
    static bool atLeastiOS10() { return true; }
    static bool atMostiOS6() { return !atLeastiOS7(); }
    static bool atMostiOS7() { return !atLeastiOS8(); }
    static bool atMostiOS8() { return !atLeastiOS9(); }
    static bool atMostiOS9() { return !atLeastiOS10(); }
    static bool isRetinaDisplay() { return false; }
    static bool masterViewIsShownAsSlidingView() { return false; }
};

class ZIvComputeSha {
public:
    // 40 lower-case hexadecimal digits.
    static QString computeShaOfData(const QByteArray& data);
    // The digest of the whole file; length receives its size in bytes. A null string and
    // length 0 when the file cannot be read.
    static QString computeSha1OfFileAt(const QString& path, int64_t& length);
};
