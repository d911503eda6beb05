// Addresses the music site's pages give: the singer page that the singer search links
// to carries the singer's name in its query, and that name goes out as code page 936
// bytes from the singer window and from the album window alike.
#include "info_fixture.h"

#include "info/QQPai.h"
#include "info/frmNet.h"

namespace {

class PageQueries : public InfoWindowsFixture {};

TEST_F(PageQueries, TheSingerPageLinkOfTheSearchGoesOutInCodePage936)
{
    const QString name = QStringLiteral("刘德华");
    RouteSingerSearch(name, FixtureResponse::Text(QStringLiteral(
                                "<html><body><strong><a href=\"/d?query=刘德华&from=s\" "
                                "target=\"_blank\"><font color=\"#c60a00\">刘德华</font></a></strong></body></html>")));
    // Only the name changes; the rest of the link goes as the page wrote it.
    const QString sent = QStringLiteral("/d?query=%C1%F5%B5%C2%BB%AA&from=s");
    server.route(sent, FixtureResponse::Template(QStringLiteral("info/singer.html")));

    frmNet->Show();
    frmNet->Text2->setText(name);
    frmNet->Image99_Click(0);
    EXPECT_EQ(Requests(sent), 1) << RequestLog().toStdString();

    QQPai->Text2->setText(name);
    QQPai->Image12_Click(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requests(sent) == 2; }, 10000)) << RequestLog().toStdString();
    for (const QString &line : server.requests())
        EXPECT_FALSE(line.contains(QStringLiteral("%E5%88%98"))) << "UTF-8 went out: " << line.toStdString();
}

} // namespace
