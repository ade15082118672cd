/*
 * Checks the size-limited file reader. A file exactly at the limit comes back whole, and one byte
 * over is refused with a "larger than" message. A device path is refused by name, and a missing
 * file makes ReadOrThrow raise EKelvoraError.
 */
#include "platform/FileBytes.h"

#include "platform/KelvoraError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileBytes, ReadsUpToTheLimitAndRefusesMoreOrWhatNeverEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3 << 20 is 3,145,728 bytes, so the reads below use a limit of exactly that size and then one
    // byte less.
    const QByteArray bytes(3 << 20, 'x');
    file.write(bytes);
    file.close();

    EXPECT_EQ(TFileBytes::Read(path, bytes.size()), bytes);
    QString error;
    EXPECT_FALSE(TFileBytes::Read(path, bytes.size() - 1, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("larger than"))) << error.toStdString();
    // A device is refused before anything is read from it.
    EXPECT_FALSE(TFileBytes::Read(QStringLiteral("/dev/zero"), int64_t(1) << 30, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/dev/zero"))) << error.toStdString();
    EXPECT_THROW(TFileBytes::ReadOrThrow(dir.filePath(QStringLiteral("missing")), 10), EKelvoraError);
}
