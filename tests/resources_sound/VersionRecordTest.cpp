// The version record travels inside the program as resource "VERSION" "1";
// the build takes its own version number from the same record.
#include "platform/Resources.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace {

QMap<QString, QString> versionRecord()
{
    QMap<QString, QString> fields;
    const QString text = QString::fromUtf8(kippamoo::platform::resources::load(QStringLiteral("VERSION"), QStringLiteral("1")));
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'#') || !line.contains(u'='))
            continue;
        fields.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return fields;
}

struct Field {
    const char* name;
    const char* value;
};

class VersionRecord : public ::testing::TestWithParam<Field> {};

TEST_P(VersionRecord, holds)
{
    const auto record = versionRecord();
    ASSERT_TRUE(record.contains(QString::fromLatin1(GetParam().name))) << GetParam().name;
    EXPECT_EQ(record.value(QString::fromLatin1(GetParam().name)).toStdString(), GetParam().value);
}

// The fixed part gives 2.2.0.0 twice; the UK English string table says the
// product is 2.0.0.0.
INSTANTIATE_TEST_SUITE_P(Fields, VersionRecord,
                         ::testing::Values(Field{"FileVersion", "2.2.0.0"}, Field{"ProductVersion", "2.2.0.0"},
                                           Field{"FileVersionString", "2.2.0.0"},
                                           Field{"ProductVersionString", "2.0.0.0"}, Field{"Language", "0809"},
                                           Field{"CodePage", "1252"}, Field{"StringTable", "080904E4"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(VersionRecordAndBuild, agreeOnTheVersionNumber)
{
    EXPECT_EQ(versionRecord().value(QStringLiteral("FileVersion")).toStdString(), KIPPAMOO_BUILD_VERSION);
}

} // namespace
