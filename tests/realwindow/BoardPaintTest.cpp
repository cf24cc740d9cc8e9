// A board in a real X window: the order in which the X server's exposure and
// the widgets' own repaint requests arrive is the real one, which the headless
// platform does not give.
#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
#include "boards/CardWidget.h"
#include "boards/pairsu.h"
#include "platform/Application.h"
#include "platform/Picture.h"

#include "tests/support/FakeGameHost.h"
#include "tests/support/SeededRandom.h"
#include "tests/support/VirtualTime.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kippamoo;
using boards::CardCount;

namespace {

// Counts the paints each widget of a window receives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& window)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    int paintsOf(const QObject* widget) const { return m_paints.value(widget); }
    void reset() { m_paints.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        return false;
    }

private:
    QMap<const QObject*, int> m_paints;
};

} // namespace

// A board filling the screen is painted once each time it is shown, and what
// the screen shows is the board as it is: for the first time, again with a
// card turned while it was hidden, and again through a native window made
// anew. A second full paint would double the time a board takes to open, and
// pictures decoded for the size the board had before it filled the screen
// would be decoded for nothing.
TEST(BoardOnScreen, eachShowingPaintsTheBoardOnce)
{
    struct Case {
        const char* name;
        std::function<void(boards::BoardForm&)> whileHidden;
    };
    const std::vector<Case> cases{
        {"first showing", {}},
        {"shown again at once", {}},
        {"a card turned while hidden", [](boards::BoardForm& form) { form.engine().CoverMouseDown(1); }},
        {"its native window let go", [](boards::BoardForm& form) { form.releaseNativeWindow(); }},
    };
    test::FakeGameHost host;
    test::VirtualTime time;
    test::SeededRandom random;
    int backDecodes = 0;
    boards::CardPictures pictures(boards::CardPictures::DefaultBudget,
                                  [&](const boards::PictureName& picture, double scale) {
                                      backDecodes += picture == boards::cardBack();
                                      return platform::Picture::fromResource(picture.set, picture.name, scale);
                                  });
    boards::TAnimalForm form({host, time, random, pictures});
    PaintCounter paints(form);
    for (const Case& showing : cases) {
        SCOPED_TRACE(showing.name);
        if (showing.whileHidden)
            showing.whileHidden(form);
        paints.reset();
        QMetaObject::invokeMethod(
            &form,
            [&] {
                ASSERT_TRUE(QTest::qWaitFor([&] { return paints.paintsOf(form.ScoreLabel()) > 0; }));
                for (int pass = 0; pass < 5; ++pass) // the repaints the showing still asks for
                    QCoreApplication::processEvents();
                EXPECT_EQ(form.size(), form.screen()->size());
                EXPECT_EQ(paints.paintsOf(&form), 1);
                for (int index = 0; index < CardCount; ++index)
                    EXPECT_EQ(paints.paintsOf(form.card(index)), 1) << "card " << index;
                EXPECT_EQ(paints.paintsOf(form.ScoreLabel()), 1);
                // The card back is decoded once, for the size the board fills
                // the screen at, and kept.
                EXPECT_EQ(backDecodes, 1);
                // What the X server shows is the board as it is now.
                const QImage onScreen = form.screen()->grabWindow(form.winId()).toImage();
                const QImage rendered = form.grab().toImage();
                ASSERT_FALSE(onScreen.isNull());
                EXPECT_EQ(onScreen.convertToFormat(rendered.format()), rendered);
                form.SpeedButton2Click();
            },
            Qt::QueuedConnection);
        form.ShowModal();
    }
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    platform::Application application(argc, argv, QStringLiteral("Kippamoo"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
