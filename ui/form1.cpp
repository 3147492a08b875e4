// The main window: its controls as designed, the bindings of their user events
// to the handlers, and the creation handler.
#include "ui/form1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "core/data_binding.h"
#include "engine/executable_dir.h"
#include "core/client_measures.h"
#include "ui/access/access_aids.h"
#include "ui/copy_results.h"
#include "ui/results/panel_labels.h"
#include "ui/screen/scrolling.h"
#include "ui/window_routines.h"
#include "ui/sheet/app_font.h"
#include "ui/toolkit/compact_tabs.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/toolkit/menu_bar.h"

TForm1* Form1 = nullptr;

namespace {


QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, height);
    return label;
}

// A label whose text the program rewrites. It grows to the right from its left
// edge; the width given reaches the next column so that no value is cut off.
QLabel* MakeValueLabel(QWidget* parent, const QString& text, int left, int top, int height,
                       int rightLimit) {
    auto* label = MakeLabel(parent, text, left, top, rightLimit - left, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The value labels change together on every computation. Each paints its own
// background, the button face the client area beneath it is filled with, so
// that a new value repaints the label alone, not the group box and the client
// area under it; and it lies below every caption, so that a caption reaching
// into its box (the W of "Wmax=" into the fit value's) is still drawn over it.
// Its size never changes, so a new text asks no parent for a new layout.
void KeepRepaintsToTheLabel(QLabel* label) {
    label->setAutoFillBackground(true);
    label->setFixedSize(label->size());
    label->lower();
}

// A caption that never changes: as wide as its text, from its left edge.
QLabel* MakeCaption(QWidget* parent, const QString& text, int left, int top, int height) {
    auto* label = MakeLabel(parent, text, left, top, 0, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->resize(label->sizeHint().width(), height);
    return label;
}

QLabel* MakeUnderlinedCaption(QWidget* parent, const QString& text, int left, int top, int height) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(left, top, label->sizeHint().width(), height);
    return label;
}

// A fixed-size, right-aligned label for the nominal size. A long size such as
// "12,3457" is wider than the box at 16 points; clipped on the left it would
// read "2,3457", so a text that does not fit is drawn smaller instead.
class FittingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.setFont(FontToFit(font(), text(), area.width()));
        style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                              text(), foregroundRole());
    }
};

QLabel* MakeLargeLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new FittingLabel(text, parent);
    label->setGeometry(left, top, 65, 24);
    label->setFont(AppFont(16));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

// The items of the drop-down lists are 13 pixels high, one line of the window font.
class ListItemDelegate : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }

private:
    static constexpr int kItemHeight = 13;
};

// The open list and its item delegate are made when the list first opens, not
// at start-up: most lists of a session are never opened.
class PickOnlyList : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        if (!delegateInstalled_) {
            setItemDelegate(new ListItemDelegate(this));
            delegateInstalled_ = true;
        }
        QComboBox::showPopup();
    }

private:
    bool delegateInstalled_ = false;
};

QComboBox* MakePickOnlyList(QWidget* parent, int left, int top, int width) {
    auto* list = new PickOnlyList(parent);
    list->setEditable(false);
    list->setGeometry(left, top, width, 21);
    return list;
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A label of the panel answers to the name its table gives it; a value label
// also starts with that name as its text.
QLabel* Named(QLabel* label, const PanelLabel& entry) {
    label->setObjectName(QString::fromLatin1(entry.Name));
    return label;
}
QString StartText(const PanelLabel& entry) { return QString::fromLatin1(entry.Name); }

// A value label reaches the next column, or the right edge of the box.
constexpr int kHoleColumnEnd = 150;
constexpr int kShaftColumnEnd = 287;

// One column of the panel, each figure's caption before its value.
void BuildColumn(TForm1& window, Side side) {
    const int shift = side == Side::Hole ? 0 : kShaftColumnShift;
    const int end = side == Side::Hole ? kHoleColumnEnd : kShaftColumnEnd;
    const ColumnLabelMembers& members = ColumnMembers(side);
    QGroupBox* box = window.GroupBox2;
    for (const SideFigure figure : kSideFigures) {
        // Where the hole column's figure stands (the figure table's place).
        const FigurePlace place = FigureRow(figure).Place;
        if (const PanelLabel caption = members.Captions[figure]; caption.Member != nullptr) {
            window.*caption.Member =
                Named(MakeCaption(box, Text(PanelCaption(figure)), place.CaptionLeft + shift, place.Top, 17), caption);
        }
        const PanelLabel value = members.Values[figure];
        const int left = place.ValueLeft + shift;
        window.*value.Member = Named(figure == SideFigure::Nominal
                                         ? MakeLargeLabel(box, StartText(value), left, place.Top)
                                         : MakeValueLabel(box, StartText(value), left, place.Top, 13, end),
                                     value);
    }
}

// A caption of the fit line; the constructor says why its box is as it is.
QLabel* MakeFitCaption(QWidget* parent, const QString& text, int left) {
    QLabel* caption = MakeLabel(parent, text, left, 160, 43, 17);
    caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return caption;
}

// Runs a handler of the window from an event of Qt, behind the error boundary.
template <class Method>
auto Handler(TForm1* window, Method method) {
    return [window, method] { Guarded([window, method] { (window->*method)(window); }); };
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    Form1 = this;
    UseApplicationStyle();

    setWindowTitle(QStringLiteral("Pasmir v2.0"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFont(AppFont(8));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    // First of the controls: making the bar changes the application's style for
    // a moment, which every control made before would have to follow.
    MainMenu1 = CreateMenuBar(this);
    MainMenu1->setNativeMenuBar(false);  // the item sits on the bar itself, in the window
    Oprogramie1 = MainMenu1->addAction(QStringLiteral("O programie"));
    // After "O programie", which keeps its place.
    DoborPasowania1 = MainMenu1->addAction(QStringLiteral("Dobór pasowania"));
    // The assembly's dialogs share one item: the bar of a window this narrow
    // has room for one more besides "Wyniki".
    Narzedzia1 = MainMenu1->addMenu(QStringLiteral("Narzędzia"));
    LancuchWymiarowy1 = Narzedzia1->addAction(QStringLiteral("Łańcuch wymiarowy"));
    PasowanieWPracy1 = Narzedzia1->addAction(QStringLiteral("Pasowanie w pracy"));

    Client = new ClientArea(this);
    Client->setAutoFillBackground(true);
    setCentralWidget(ScrollingHolder(Client));

    PageControl1 = MakePageControl(Client);
    PageControl1->setGeometry(0, 0, 289, 153);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet2, QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet3, QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet4, QStringLiteral("TabSheet4"));
    PageControl1->setCurrentIndex(0);

    GroupBox2 = new QGroupBox(QStringLiteral("Wyniki"), Client);
    GroupBox2->setGeometry(0, 160, 289, 193);
    BuildColumn(*this, Side::Hole);
    BuildColumn(*this, Side::Shaft);
    StaticText8 = MakeUnderlinedCaption(GroupBox2, Text(SideHeading(Side::Hole)), 16, 16, 17);
    StaticText9 = MakeUnderlinedCaption(GroupBox2, Text(SideHeading(Side::Shaft)), 16 + kShaftColumnShift, 16, 17);
    StaticText10 = MakeUnderlinedCaption(GroupBox2, Text(kFitLineHeading), 16, 144, 17);
    // Fixed size and right-aligned, so a caption ends at 51 (and 147) whatever it
    // says. The boxes reach 8 pixels further left than the 35 the captions were
    // drawn for: the W of "Wmax=" and "Wmin=" (and every letter of a scalable
    // face) would be cut at the left edge of a 35-pixel box.
    const FitLineLabelMembers& fit = FitLineMembers();
    this->*fit.FirstCaption.Member = Named(MakeFitCaption(GroupBox2, QStringLiteral("Lmax="), 8), fit.FirstCaption);
    this->*fit.SecondCaption.Member =
        Named(MakeFitCaption(GroupBox2, QStringLiteral("Lmin="), 104), fit.SecondCaption);
    this->*fit.First.Member = Named(MakeValueLabel(GroupBox2, StartText(fit.First), 56, 160, 13, 112), fit.First);
    this->*fit.Second.Member =
        Named(MakeValueLabel(GroupBox2, StartText(fit.Second), 152, 160, 13, kShaftColumnEnd), fit.Second);
    for (QLabel* value : PanelValueLabels(*this)) KeepRepaintsToTheLabel(value);

    // The input controls belong to the client area, not to a tab page, and lie
    // in front of the page control.
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), Client);
    Edit1->setGeometry(16, 96, 49, 21);
    // A line edit cuts a longer paste at 32767 characters without a word, which
    // can change the value ("0,05" followed by 40000 zeros and "e4" would read
    // 0,05): the whole text is kept and parsed.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    ComboBox1 = MakePickOnlyList(Client, 64, 96, 49);
    ComboBox2 = MakePickOnlyList(Client, 112, 96, 49);
    RadioButton1 = new QRadioButton(QStringLiteral("Otwór"), Client);
    RadioButton1->setGeometry(8, 48, 129, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Wałek"), Client);
    RadioButton2->setGeometry(8, 72, 129, 17);
    Button1 = new QPushButton(QStringLiteral("Przelicz"), Client);
    Button1->setGeometry(168, 96, 54, 25);
    CheckBox1 = new QCheckBox(QStringLiteral("Tylko normalne"), Client);
    CheckBox1->setGeometry(144, 48, 97, 17);
    CheckBox2 = new QCheckBox(QStringLiteral("Tylko uprzywilejowane"), Client);
    CheckBox2->setGeometry(144, 72, 129, 17);
    ComboBox3 = MakePickOnlyList(Client, 16, 120, 89);
    ComboBox4 = MakePickOnlyList(Client, 112, 120, 81);
    BitBtn1 = new QPushButton(QStringLiteral("Graficznie"), Client);
    BitBtn1->setGeometry(228, 96, 54, 25);
    for (QWidget* input : std::initializer_list<QWidget*>{Edit1, ComboBox1, ComboBox2, RadioButton1,
                                                           RadioButton2, Button1, CheckBox1, CheckBox2,
                                                           ComboBox3, ComboBox4, BitBtn1}) {
        input->raise();
    }

    QWidget* const tabOrder[] = {PageControl1, GroupBox2, Edit1,        ComboBox1, ComboBox2,
                                 RadioButton1, RadioButton2, Button1,   CheckBox1, CheckBox2,
                                 ComboBox3,    ComboBox4,    BitBtn1};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Each control answers to its name, as tools that find controls expect.
    setObjectName(QStringLiteral("Form1"));
    // The panel's labels got their names as they were built.
    const std::pair<QObject*, const char*> names[] = {
        {Client, "Client"},             {PageControl1, "PageControl1"}, {TabSheet1, "TabSheet1"},
        {TabSheet2, "TabSheet2"},       {TabSheet3, "TabSheet3"},       {TabSheet4, "TabSheet4"},
        {RadioButton1, "RadioButton1"}, {RadioButton2, "RadioButton2"}, {GroupBox2, "GroupBox2"},
        {Button1, "Button1"},           {CheckBox1, "CheckBox1"},       {CheckBox2, "CheckBox2"},
        {StaticText8, "StaticText8"},   {StaticText9, "StaticText9"},   {StaticText10, "StaticText10"},
        {ComboBox2, "ComboBox2"},       {ComboBox1, "ComboBox1"},       {Edit1, "Edit1"},
        {ComboBox3, "ComboBox3"},       {ComboBox4, "ComboBox4"},       {BitBtn1, "BitBtn1"},
        {MainMenu1, "MainMenu1"},       {Oprogramie1, "Oprogramie1"},   {DoborPasowania1, "DoborPasowania1"},
        {Narzedzia1, "Narzedzia1"},     {LancuchWymiarowy1, "LancuchWymiarowy1"},
        {PasowanieWPracy1, "PasowanieWPracy1"}};
    for (const auto& [control, name] : names) control->setObjectName(QString::fromLatin1(name));

    // Only what the user does reaches the handlers: activated, clicked and
    // textEdited are not raised by changes from code, and code that selects a
    // tab blocks the page control's signals.
    connect(PageControl1, &QTabWidget::currentChanged, this, Handler(this, &TForm1::ZmianaInterfejsu));
    connect(ComboBox1, &QComboBox::activated, this, Handler(this, &TForm1::ComboBox1Change));
    connect(ComboBox2, &QComboBox::activated, this, Handler(this, &TForm1::ComboBox2Change));
    connect(ComboBox3, &QComboBox::activated, this, Handler(this, &TForm1::ComboBox3Change));
    connect(ComboBox4, &QComboBox::activated, this, Handler(this, &TForm1::ComboBox3Change));
    connect(Edit1, &QLineEdit::textEdited, this, Handler(this, &TForm1::Edit1Change));
    connect(Button1, &QAbstractButton::clicked, this, Handler(this, &TForm1::Button1Click));
    connect(CheckBox1, &QAbstractButton::clicked, this, Handler(this, &TForm1::CheckBox1Click));
    connect(CheckBox2, &QAbstractButton::clicked, this, Handler(this, &TForm1::CheckBox1Click));
    connect(BitBtn1, &QAbstractButton::clicked, this, Handler(this, &TForm1::BitBtn1Click));
    connect(Oprogramie1, &QAction::triggered, this, Handler(this, &TForm1::Oprogramie1Click));
    connect(DoborPasowania1, &QAction::triggered, this, Handler(this, &TForm1::DoborPasowania1Click));
    connect(LancuchWymiarowy1, &QAction::triggered, this, Handler(this, &TForm1::LancuchWymiarowy1Click));
    connect(PasowanieWPracy1, &QAction::triggered, this, Handler(this, &TForm1::PasowanieWPracy1Click));
    // A click on the radio button that is already checked changes nothing and
    // runs no handler; only the button that becomes checked runs it.
    for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
        auto wasChecked = std::make_shared<bool>(false);
        connect(radio, &QAbstractButton::pressed, this, [radio, wasChecked] { *wasChecked = radio->isChecked(); });
        connect(radio, &QAbstractButton::clicked, this, [this, wasChecked] {
            if (!*wasChecked) Handler(this, &TForm1::RadioButton1Click)();
        });
    }

    InstallResultCopy(*this);
    InstallAccessAids(*this);
    Guarded([this] { FormCreate(this); });
}

void TForm1::FormCreate(QObject*) {
    SetClientHeight(kNormalClientHeight);
    Diagram.InitialClientHeight = ClientHeight();
    ResetInterface(*this);
    // The files beside the real executable, symbolic links resolved.
    BindProgramDataFiles(ExecutableDirectory());
    ZmianaInterfejsu(this);
    Panel.ClearResults();
    Button1->setEnabled(false);
    Diagram.Open = false;
    Diagram.Top = ClientHeight();
}

// The client keeps a fixed size and the window is exactly the menu bar above
// it, so the user cannot resize it and no frame height reported late by a
// window manager enters the layout; on a screen too small for it the window
// ends at the screen's free area and the client scrolls.
void TForm1::SetClientHeight(int height) {
    Client->setFixedSize(kClientWidth, height);
    int menuHeight = MainMenu1->heightForWidth(kClientWidth);
    if (menuHeight < 0) menuHeight = MainMenu1->sizeHint().height();
    FitToScreen(*this, QSize(kClientWidth, menuHeight + height));
}

int TForm1::ClientHeight() const { return Client->height(); }
int TForm1::ClientWidth() const { return Client->width(); }

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window whose client area this is, once it is built.
    auto* window = qobject_cast<TForm1*>(this->window());
    if (window != nullptr && window->Client == this) {
        Guarded([&painter, window] { window->PaintDiagram(painter); });
    }
}
