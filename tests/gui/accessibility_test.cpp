// What a screen reader reads, through Qt's accessibility interfaces, in every
// mode: the inputs named by what they hold, the values by side, caption and
// figure, the panel in its reading order, the diagram described by its zones
// and the About window as a dialog.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/compute_user_actions.h"
#include "gui/gui_support.h"
#include "ui/about.h"

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QString NameOf(QObject* object) {
    // An object without an accessible interface reads as "(no interface)", so a comparison of
    // names fails with that text in the message and no null pointer is followed.
    QAccessibleInterface* iface = Of(object);
    return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

QString Dp() { return QLocale().decimalPoint(); }

// A figure with the window's decimal separator: Fig("0.025") is "0,025" under a Polish locale.
QString Fig(const char* figure) { return QString::fromLatin1(figure).replace(QLatin1Char('.'), Dp()); }

// The assertion returns from this helper alone: after a window that was not exposed in time, the
// calling test still runs on and reports its own failures as well. Being an ASSERT, it also needs
// the void return type.
void Show(TForm1& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

struct InputNames {
    const char* name;
    int mode;
    bool shaftSide;  // "Wałek" / "Stały wałek" checked
    // The order counts: the names are compared as a sequence with those of the visible boxes,
    // taken from ComboBox1 to ComboBox4.
    std::vector<const char*> lists;  // the visible lists, left to right, then the second row
};

// GoogleTest finds this overload by argument lookup and prints a failing parameter by its name
// instead of dumping the bytes of the struct.
void PrintTo(const InputNames& c, std::ostream* os) { *os << c.name; }

class InputsInEveryMode : public ::testing::TestWithParam<InputNames> {};

TEST_P(InputsInEveryMode, AreNamedByWhatTheyHold) {
    const InputNames& c = GetParam();
    WindowUnderTest w;
    // The window has to be on screen before the lists are read, because isVisible() is false for
    // each child of a window that is not shown.
    Show(*w);
    // Through the last mode first: the names must follow each change.
    user::ChooseTab(*w, 3);
    user::ChooseTab(*w, c.mode);
    if (c.shaftSide) user::Toggle(w->RadioButton2);
    EXPECT_EQ(NameOf(w->Edit1), QStringLiteral("Wymiar nominalny"));
    std::vector<QString> shown;
    // Hidden boxes are left out, so one comparison checks both which lists a mode shows and what
    // each is called. Mode 2 must yield four names and mode 3 a single one; a box left visible by
    // mistake makes the sequence too long.
    for (QComboBox* list : {w->ComboBox1, w->ComboBox2, w->ComboBox3, w->ComboBox4}) {
        if (list->isVisible()) shown.push_back(NameOf(list));
    }
    std::vector<QString> expected;
    // The expected names hold letters such as "ó" and the dash "–", which take several bytes in
    // UTF-8; a Latin-1 conversion would split them into wrong characters.
    for (const char* name : c.lists) expected.push_back(QString::fromUtf8(name));
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, InputsInEveryMode,
    ::testing::Values(InputNames{"HoleField", 0, false, {"Otwór – litera", "Otwór – klasa"}},
                      InputNames{"ShaftField", 0, true, {"Wałek – litera", "Wałek – klasa"}},
                      InputNames{"HoleBasisFit", 1, false, {"Otwór – pole tolerancji", "Wałek – pole tolerancji"}},
                      InputNames{"ShaftBasisFit", 1, true, {"Otwór – pole tolerancji", "Wałek – pole tolerancji"}},
                      InputNames{"ArbitraryFit", 2, false,
                                 {"Otwór – litera", "Otwór – klasa", "Wałek – litera", "Wałek – klasa"}},
                      InputNames{"GeneralTolerance", 3, false, {"Klasa tolerancji ogólnej"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What each value's name begins with: its side and its caption.
std::vector<std::pair<QLabel*, QString>> ValueCaptions(TForm1& w) {
    // The last two captions are read from the window at the moment of the call, without their
    // final character: "Wmin=" gives "Wmin". They differ between clearance and interference fits,
    // so a list made before a computation must not be reused after it.
    return {{w.Label1, "Otwór wymiar nominalny"}, {w.Label2, "Otwór ES"},    {w.Label3, "Otwór EI"},
            {w.Label4, "Otwór T"},                {w.Label5, "Otwór Nmax"},  {w.Label6, "Otwór Nmin"},
            {w.Label7, "Wałek wymiar nominalny"}, {w.Label8, "Wałek es"},    {w.Label9, "Wałek ei"},
            {w.Label10, "Wałek T"},               {w.Label11, "Wałek Nmax"}, {w.Label12, "Wałek Nmin"},
            {w.Label13, w.StaticText11->text().chopped(1)}, {w.Label14, w.StaticText12->text().chopped(1)}};
}

class ValuesInEveryMode : public ::testing::TestWithParam<int> {};

TEST_P(ValuesInEveryMode, AreNamedBySideCaptionAndFigureAndAloneByCaptionWhenEmpty) {
    WindowUnderTest w;
    Show(*w);
    user::ChooseTab(*w, GetParam());
    // Nothing is computed yet, so each name has to be the bare caption, without a colon left
    // hanging after it.
    for (const auto& [label, caption] : ValueCaptions(*w)) {
        EXPECT_EQ(NameOf(label), caption) << "empty " << caption.toStdString();
    }
    user::TypeSize(*w, QStringLiteral("50"));
    user::ChooseH7G6(*w, GetParam());
    user::Compute(*w);
    int figures = 0;
    // The captions are fetched anew here, since the computation may have changed those of Label13
    // and Label14.
    for (const auto& [label, caption] : ValueCaptions(*w)) {
        const QString text = label->text();
        // An empty label passes the name check below with its caption alone, so a computation that
        // filled nothing would go unnoticed. Counting the filled labels closes that gap.
        figures += text.isEmpty() ? 0 : 1;
        EXPECT_EQ(NameOf(label), text.isEmpty() ? caption : caption + QStringLiteral(": ") + text);
        EXPECT_EQ(Of(label)->role(), QAccessible::StaticText);
    }
    // Six is a lower bound shared by the four modes, not the exact number of values that any of
    // them shows.
    EXPECT_GE(figures, 6) << "nothing was computed";
}

INSTANTIATE_TEST_SUITE_P(Modes, ValuesInEveryMode, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

TEST(Accessibility, TheFitH7g6At50ReadsAsThePanelShowsIt) {
    WindowUnderTest w;
    Show(*w);
    user::ChooseTab(*w, 1);
    user::TypeSize(*w, QStringLiteral("50"));
    user::ChooseH7G6(*w, 1);
    user::Compute(*w);
    // The figures follow from the two fields: H7 at 50 spans 0 to +0.025 and g6 spans −0.025 to
    // −0.009. The largest shaft is 50 − 0.009 = 49.991, the largest clearance 0.025 + 0.025 = 0.05
    // and the smallest 0 + 0.009 = 0.009.
    EXPECT_EQ(NameOf(w->Label2), QStringLiteral("Otwór ES: +") + Fig("0.025"));
    EXPECT_EQ(NameOf(w->Label3), QStringLiteral("Otwór EI: 0"));
    EXPECT_EQ(NameOf(w->Label11), QStringLiteral("Wałek Nmax: ") + Fig("49.991"));
    EXPECT_EQ(NameOf(w->Label13), QStringLiteral("Lmax: ") + Fig("0.05"));
    EXPECT_EQ(NameOf(w->Label14), QStringLiteral("Lmin: ") + Fig("0.009"));

    // An interference fit names its values by its own captions.
    user::ChooseTab(*w, 2);
    // The size is typed again after the tab change, so the second half does not depend on whether
    // a mode switch keeps the earlier input.
    user::TypeSize(*w, QStringLiteral("50"));
    user::ChooseArbitraryFit(*w, "H", "7", "u", "6");
    user::Compute(*w);
    // This must hold before the name is checked, because the name is built from this caption. The
    // check on the name then covers its beginning only and leaves the figure open.
    ASSERT_EQ(w->StaticText11->text(), QStringLiteral("Wmin="));
    EXPECT_TRUE(NameOf(w->Label13).startsWith(QStringLiteral("Wmin: "))) << NameOf(w->Label13).toStdString();
}

// Each window's controls are read through their own window: a window opened
// before another reads as if it were alone.
TEST(Accessibility, AnEarlierWindowReadsAsItsOwnWhenASecondIsOpen) {
    // The order of construction matters: the second window exists before the first is shown or
    // used, so names or children looked up through the window created last would come from the
    // wrong one. The second stays untouched and its labels hold no results of this test.
    WindowUnderTest first;
    WindowUnderTest second;
    Show(*first);
    user::ChooseTab(*first, 1);
    user::TypeSize(*first, QStringLiteral("50"));
    user::ChooseH7G6(*first, 1);
    user::Compute(*first);
    EXPECT_EQ(NameOf(first->Label2), QStringLiteral("Otwór ES: +") + Fig("0.025"));
    EXPECT_EQ(NameOf(first->Label13), QStringLiteral("Lmax: ") + Fig("0.05"));
    EXPECT_EQ(NameOf(first->Edit1), QStringLiteral("Wymiar nominalny"));
    QAccessibleInterface* panel = Of(first->GroupBox2);
    ASSERT_NE(panel, nullptr);
    // The panel's reading order, made of the first window's own captions and values.
    ASSERT_EQ(panel->childCount(), 17);
    // The 17 children are three headings and fourteen values. Index 0 is the first heading, Label1
    // follows at 1 and Label2 at 2, and Label14 closes the panel at 16. The pointers are compared,
    // so a twin from the second window would not pass although its caption is the same.
    EXPECT_EQ(panel->child(0)->object(), first->StaticText8);
    EXPECT_EQ(panel->child(2)->object(), first->Label2);
    EXPECT_EQ(panel->child(16)->object(), first->Label14);
}

// Besides collecting the objects, this checks that the tree can be walked both ways: each child
// names this parent and is found again at its own index. A missing child is kept as a null entry,
// so later positions do not shift and a comparison with an expected list fails at the right place.
// The interface passed in must not be null.
std::vector<QObject*> ChildObjects(QAccessibleInterface* parent) {
    std::vector<QObject*> children;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        children.push_back(child != nullptr ? child->object() : nullptr);
        if (child == nullptr) continue;
        EXPECT_EQ(child->parent(), parent) << i;
        EXPECT_EQ(parent->indexOfChild(child), i);
    }
    return children;
}

TEST(Accessibility, ThePanelReadsColumnByColumnTopToBottom) {
    WindowUnderTest w;
    QAccessibleInterface* panel = Of(w->GroupBox2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->role(), QAccessible::Grouping);
    EXPECT_EQ(panel->text(QAccessible::Name), QStringLiteral("Wyniki"));
    // Each column starts with its heading: the hole's six values, then the shaft's six, then the
    // two of the fit. The window is not shown here, so the order has to hold without a visible
    // panel.
    const std::vector<QObject*> expected{w->StaticText8, w->Label1,  w->Label2,  w->Label3,  w->Label4,
                                         w->Label5,      w->Label6,  w->StaticText9, w->Label7, w->Label8,
                                         w->Label9,      w->Label10, w->Label11, w->Label12, w->StaticText10,
                                         w->Label13,     w->Label14};
    EXPECT_EQ(ChildObjects(panel), expected);
}

// Everything a reader reaches from the window, depth first.
void Collect(QAccessibleInterface* iface, std::vector<QObject*>& found, int depth = 0) {
    // The depth limit ends the walk even if a faulty tree leads back to one of its own ancestors;
    // without it such a loop would recurse until the stack ran out.
    if (iface == nullptr || depth > 20) return;
    found.push_back(iface->object());
    for (int i = 0; i < iface->childCount(); ++i) Collect(iface->child(i), found, depth + 1);
}

// An object that was not reached gives −1, which is below every real position and so fails the
// order check even as the first of a sequence.
std::ptrdiff_t PositionOf(const std::vector<QObject*>& order, QObject* object) {
    const auto at = std::find(order.begin(), order.end(), object);
    return at == order.end() ? -1 : at - order.begin();
}

// The diagram is found by its Chart role among the children of the client area, so a null result
// means that a reader is offered no diagram, whatever widgets may exist.
QObject* DiagramObject(TForm1& w) {
    for (QObject* child : ChildObjects(Of(w.Client))) {
        if (Of(child) != nullptr && Of(child)->role() == QAccessible::Chart) return child;
    }
    return nullptr;
}

TEST(Accessibility, TheWindowReadsFromTheTabsThroughTheChoicesAndResultsToTheDiagram) {
    WindowUnderTest w;
    Show(*w);
    EXPECT_EQ(DiagramObject(*w), nullptr) << "a closed diagram is read";
    // This click opens the diagram. The lookup before it must find nothing, and the one after it
    // has to be made afresh.
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QObject* diagram = DiagramObject(*w);
    ASSERT_NE(diagram, nullptr);
    std::vector<QObject*> order;
    Collect(Of(w.get()), order);
    // These are landmarks, not the full reading order: other objects may stand between them, and
    // only their relative order is checked.
    const std::vector<QObject*> sequence{w->PageControl1, w->RadioButton1, w->CheckBox1, w->Edit1,
                                         w->ComboBox1,    w->Button1,      w->BitBtn1,   w->Label2,
                                         w->Label8,       w->Label13,      diagram};
    std::ptrdiff_t last = -1;
    for (QObject* object : sequence) {
        const std::ptrdiff_t at = PositionOf(order, object);
        EXPECT_GT(at, last) << object->objectName().toStdString() << " out of order or unreachable";
        // Taking the maximum keeps one lost object from loosening the checks after it. With
        // positions 3, −1, 5 the second fails, and the third is still compared with 3.
        last = std::max(last, at);
    }
}

struct DiagramCase {
    const char* name;
    int mode;
    // A function rather than a finished string, so that Fig asks for the decimal separator while
    // the test runs and not while the parameters are being built.
    std::function<QString()> description;
};

void PrintTo(const DiagramCase& c, std::ostream* os) { *os << c.name; }

class DiagramDescription : public ::testing::TestWithParam<DiagramCase> {};

TEST_P(DiagramDescription, NamesTheZonesItDraws) {
    WindowUnderTest w;
    Show(*w);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    user::ChooseTab(*w, GetParam().mode);
    user::TypeSize(*w, QStringLiteral("50"));
    user::ChooseH7G6(*w, GetParam().mode);
    user::Compute(*w);
    QObject* diagram = DiagramObject(*w);
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(Of(diagram)->text(QAccessible::Name), QStringLiteral("Wykres pól tolerancji"));
    EXPECT_EQ(Of(diagram)->text(QAccessible::Description), GetParam().description());
    // The rectangle is in screen coordinates, as accessibility clients expect, so the diagram's
    // place inside the client area is mapped to global before comparing.
    EXPECT_EQ(Of(diagram)->rect(), QRect(w->Client->mapToGlobal(QPoint(0, 356)), QSize(293, 256)));

    // Only the size is typed, without a new computation. The same diagram object is asked again,
    // and its description must be gone even though the diagram is still open.
    user::TypeSize(*w, QStringLiteral("51"));  // the zones go stale and vanish
    EXPECT_EQ(Of(diagram)->text(QAccessible::Description), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DiagramDescription,
    ::testing::Values(DiagramCase{"HoleAlone", 0, [] { return QStringLiteral("Otwór: +") + Fig("0.025") + " … 0"; }},
                      DiagramCase{"Fit", 1,
                                  [] {
                                      // Each zone reads from its upper deviation to its lower one,
                                      // so g6 at 50 gives −0,009 before −0,025 under a comma
                                      // locale. The sign is the typographic minus "−" and not a
                                      // hyphen, and the description must match it exactly.
                                      return QStringLiteral("Otwór: +") + Fig("0.025") + " … 0; Wałek: −" +
                                             Fig("0.009") + " … −" + Fig("0.025");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Accessibility, TheAboutWindowIsADialog) {
    WindowUnderTest w;
    Show(*w);
    w->Oprogramie1->trigger();
    // The trigger has to return while the window is open, since Form2 is read straight after it.
    // Stopping at a null pointer keeps the lines below from using it.
    ASSERT_NE(Form2, nullptr);
    QAccessibleInterface* about = Of(Form2);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->role(), QAccessible::Dialog);
    EXPECT_EQ(about->text(QAccessible::Name), QStringLiteral("O programie"));
    Form2->close();
}

}  // namespace
