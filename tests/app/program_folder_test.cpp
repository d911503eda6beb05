// Seeding the program folder from the skeleton compiled into the program.
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramFolder, SeedingCopiesWhatIsMissingAndKeepsWhatIsThere)
{
    QTemporaryDir tmp;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path()));

    const QString app = rt::AppPath();
    QDir().mkpath(app + "bin");
    {
        QFile own(app + "bin/sites.ini");
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("[mine]\r\n");
    }
    rt::SeedProgramFolder();
    QFile own(app + "bin/sites.ini");
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("[mine]\r\n")); // never overwritten

    // A fresh folder gets every file of the skeleton, writable by the user.
    QFile::remove(app + "bin/sites.ini");
    rt::SeedProgramFolder();
    const QFileInfo seeded(app + "bin/sites.ini");
    ASSERT_TRUE(seeded.exists());
    EXPECT_GT(seeded.size(), 0);
    EXPECT_TRUE(seeded.permissions() & QFile::WriteOwner);
    QFile resource(":/data/bin/sites.ini");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    QFile copy(seeded.filePath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), resource.readAll());

    qputenv("XDG_DATA_HOME", old);
}
