#include "ui/access/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QItemSelectionModel>
#include <QFontMetrics>
#include <memory>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

#include "ui/about.h"
#include "ui/form1.h"
#include "ui/results/diagram_shown.h"
#include "ui/results/panel_labels.h"

namespace {

// A caption as a name: "Nmax=" reads "Nmax", "Otwór:" reads "Otwór".
QString CaptionName(const QLabel* caption) {
    QString text = caption->text().trimmed();
    while (text.endsWith(QLatin1Char('=')) || text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// Where a value label belongs: the column's caption (none for the fit line)
// and the caption of its row, a label of the panel or a fixed text where the
// panel shows none.
struct ValuePlace {
    const QLabel* value;
    const QLabel* side;
    const QLabel* rowCaption;
    std::string_view fixedCaption;
};

// The name of a figure the panel writes without a caption before it.
std::string_view FixedCaption(Side side, SideFigure figure) {
    if (figure == SideFigure::Nominal) return "wymiar nominalny";
    return TextSymbol(side, figure);  // "ES", "ei", ...
}

QLabel* ColumnHeading(const TForm1& f, Side side) { return side == Side::Hole ? f.StaticText8 : f.StaticText9; }

std::vector<ValuePlace> ValuePlaces(const TForm1& f) {
    std::vector<ValuePlace> places;
    for (const Side side : {Side::Hole, Side::Shaft}) {
        const SideColumn<QLabel*> values = ColumnLabels(f, side);
        for (const SideFigure figure : kSideFigures) {
            const PanelLabel& caption = ColumnMembers(side).Captions[figure];
            places.push_back({values[figure], ColumnHeading(f, side),
                              caption.Member != nullptr ? f.*caption.Member : nullptr,
                              caption.Member != nullptr ? std::string_view() : FixedCaption(side, figure)});
        }
    }
    const FitLineLabels fit = FitLabels(f);
    places.push_back({fit.First, nullptr, fit.FirstCaption, {}});
    places.push_back({fit.Second, nullptr, fit.SecondCaption, {}});
    return places;
}

// The main window a control lies in: each window's controls are read by their
// own window's places, so a second window gets the same interfaces as the first.
const TForm1* WindowOf(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr ? qobject_cast<const TForm1*>(widget->window()) : nullptr;
}

std::optional<ValuePlace> PlaceOf(const QObject* label) {
    const TForm1* window = WindowOf(label);
    if (window == nullptr) return std::nullopt;
    for (const ValuePlace& place : ValuePlaces(*window)) {
        if (place.value == label) return place;
    }
    return std::nullopt;
}

// "Otwór ES: +0,025"; "Otwór ES" while the value is empty; "Lmax: 0,05".
QString ValueName(const ValuePlace& place) {
    QString name = place.side != nullptr ? CaptionName(place.side) + QLatin1Char(' ') : QString();
    name += place.rowCaption != nullptr
                ? CaptionName(place.rowCaption)
                : QString::fromUtf8(place.fixedCaption.data(), static_cast<qsizetype>(place.fixedCaption.size()));
    const QString figure = place.value->text();
    if (!figure.isEmpty()) name += QStringLiteral(": ") + figure;
    return name;
}

// A value of the panel: read out by its name, which carries the figure.
class ValueLabelInterface : public QAccessibleWidget {
public:
    explicit ValueLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const std::optional<ValuePlace> place = PlaceOf(object());
            return place ? ValueName(*place) : QString();
        }
        if (t == QAccessible::Value) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The open list's selected entry is the list's current one, also while the
// list is closed (Qt selects it only when the list opens).
void SelectTheCurrentEntry(QComboBox* list) {
    QItemSelectionModel* selection = list->view()->selectionModel();
    if (selection == nullptr) return;
    const QModelIndex entry = list->model()->index(list->currentIndex(), list->modelColumn(), list->rootModelIndex());
    if (selection->isSelected(entry) && selection->selectedIndexes().size() == 1) return;
    selection->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
}

// A list, named by what it holds rather than by its current entry (which is
// its value): the list interface Qt gives a combo box on Linux names it by the
// entry and leaves the caption to a buddy label, which these lists have not.
// The current entry is its text as well (what a reader speaks of a closed
// list), and the entry is marked selected among the open list's entries.
class ListInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return List()->accessibleName();
        if (t == QAccessible::Value) return List()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = List()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    // The open list's entries.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        if (index != 0) return nullptr;
        SelectTheCurrentEntry(List());
        return QAccessible::queryAccessibleInterface(List()->view());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == List()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            List()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    // The text: the current entry, read-only, one run of attributes.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return List()->currentText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(List()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// The size box: Qt's line edit reports its attribute runs with no length, and
// a reader that reads by runs loses the last character; this one has one run
// over the whole text.
class SizeBoxInterface : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit SizeBoxInterface(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Edit()->accessibleName();
        if (t == QAccessible::Value) return Edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) Edit()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Edit()->hasSelectedText()) return;
        *start = Edit()->selectionStart();
        *end = *start + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const QLineEdit* edit = Edit();
        const QFontMetrics metrics(edit->font());
        const QString before = edit->text().left(offset);
        const QRect box = edit->contentsRect();
        const int x = box.left() + metrics.horizontalAdvance(before);
        const int width = offset < characterCount() ? metrics.horizontalAdvance(edit->text().at(offset)) : 1;
        const int top = box.top() + (box.height() - metrics.height()) / 2;
        return QRect(edit->mapToGlobal(QPoint(x, top)), QSize(width, metrics.height()));
    }
    int offsetAtPoint(const QPoint& point) const override { return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point)); }
    void scrollToSubstring(int start, int) override { Edit()->setCursorPosition(start); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override {
        QString text = Edit()->text();
        text.remove(start, end - start);
        Edit()->setText(text);
    }
    void insertText(int offset, const QString& text) override {
        QString all = Edit()->text();
        all.insert(offset, text);
        Edit()->setText(all);
    }
    void replaceText(int start, int end, const QString& text) override {
        QString all = Edit()->text();
        all.replace(start, end - start, text);
        Edit()->setText(all);
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

// "Graficznie" is an on/off button: on while the diagram is open. It looks the
// same either way; a reader hears the state. AT-SPI has a toggle button, but
// Qt's bridge gives none of its roles that name, and a push button's state is
// not spoken: it is told as a check box, which readers say checked or not.
class DiagramButtonInterface : public QAccessibleWidget {
public:
    explicit DiagramButtonInterface(QPushButton* button) : QAccessibleWidget(button, QAccessible::CheckBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QPushButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        const auto* window = qobject_cast<const TForm1*>(widget()->window());
        s.checked = window != nullptr && window->Diagram.Open;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction()) {
            static_cast<QPushButton*>(widget())->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

bool IsInputList(const TForm1& f, const QWidget* widget) {
    return widget == f.ComboBox1 || widget == f.ComboBox2 || widget == f.ComboBox3 || widget == f.ComboBox4;
}

// A widget whose children are read in an order of our own rather than in the
// order of stacking (the value labels lie below the captions, for their repaints).
class OrderedInterface : public QAccessibleWidget {
public:
    OrderedInterface(QWidget* widget, QAccessible::Role role, QString name)
        : QAccessibleWidget(widget, role), name_(std::move(name)) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !name_.isEmpty()) return name_;
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const std::vector<QWidget*> children = Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i] == child->object()) return static_cast<int>(i);
        }
        return -1;
    }

protected:
    virtual std::vector<QWidget*> Children() const = 0;

private:
    QString name_;
};

// The panel: each column's caption and its values top to bottom, then the fit
// line. The row captions are left out: every value already carries its own.
class PanelInterface : public OrderedInterface {
public:
    explicit PanelInterface(QGroupBox* box) : OrderedInterface(box, QAccessible::Grouping, QString()) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QGroupBox*>(widget())->title();
        return OrderedInterface::text(t);
    }

protected:
    std::vector<QWidget*> Children() const override {
        const TForm1* window = WindowOf(widget());
        if (window == nullptr) return {};
        const TForm1& f = *window;
        // Each column's heading, then its figures from the top; then the fit line.
        std::vector<QWidget*> children;
        for (const Side side : {Side::Hole, Side::Shaft}) {
            children.push_back(ColumnHeading(f, side));
            for (QLabel* value : ColumnLabels(f, side)) children.push_back(value);
        }
        const FitLineLabels fit = FitLabels(f);
        children.insert(children.end(), {f.StaticText10, fit.First, fit.Second});
        return children;
    }
};

QWidget* DiagramArea(const TForm1& f);

// The client area: the tabs, the choices, the buttons, the results, the
// diagram, as they lie from the top.
class ClientInterface : public OrderedInterface {
public:
    explicit ClientInterface(QWidget* client) : OrderedInterface(client, QAccessible::Client, QString()) {}

protected:
    std::vector<QWidget*> Children() const override {
        const TForm1* window = WindowOf(widget());
        if (window == nullptr) return {};
        const TForm1& f = *window;
        std::vector<QWidget*> children{f.PageControl1, f.RadioButton1, f.RadioButton2, f.CheckBox1,
                                       f.CheckBox2,    f.Edit1,        f.ComboBox1,    f.ComboBox2,
                                       f.ComboBox3,    f.ComboBox4,    f.Button1,      f.BitBtn1,
                                       f.GroupBox2};
        if (QWidget* diagram = DiagramArea(f)) children.push_back(diagram);
        return children;
    }
};

QString WithMinusSign(QString figure) {
    if (figure.startsWith(QLatin1Char('-'))) figure.replace(0, 1, QChar(0x2212));
    return figure;
}

QString ZoneText(const QLabel* side, const QLabel* upper, const QLabel* lower) {
    return CaptionName(side) + QStringLiteral(": ") + WithMinusSign(upper->text()) + QStringLiteral(" … ") +
           WithMinusSign(lower->text());
}

// "Otwór: +0,025 … 0; Wałek: −0,009 … −0,025": the zones the diagram draws,
// each with the two deviations written beside it.
QString DiagramDescription(const QWidget* area) {
    const TForm1* window = WindowOf(area);
    if (window == nullptr || !window->Diagram.Open) return {};
    const TForm1& f = *window;
    const DiagramGeometry g = ComputeDiagramGeometry(ShownDiagramInputs(f));
    QStringList zones;
    for (const Side side : {Side::Hole, Side::Shaft}) {
        if (!(side == Side::Hole ? g.Hole : g.Shaft).Drawn) continue;
        const SideColumn<QLabel*> column = ColumnLabels(f, side);
        zones << ZoneText(ColumnHeading(f, side), column[SideFigure::Upper], column[SideFigure::Lower]);
    }
    return zones.join(QStringLiteral("; "));
}

class DiagramInterface : public QAccessibleWidget {
public:
    explicit DiagramInterface(QWidget* area)
        : QAccessibleWidget(area, QAccessible::Chart, QStringLiteral("Wykres pól tolerancji")) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Wykres pól tolerancji");
        if (t == QAccessible::Description) return DiagramDescription(widget());
        return QAccessibleWidget::text(t);
    }
};

// The diagram is painted by the client area; this child of it, transparent and
// drawing nothing, gives it a place of its own in the tree. Each window has its own.
const QString kDiagramAreaName = QStringLiteral("Diagram");

QWidget* DiagramAreaOf(const TForm1& f) {
    return f.Client != nullptr ? f.Client->findChild<QWidget*>(kDiagramAreaName, Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* DiagramArea(const TForm1& f) {
    QWidget* area = DiagramAreaOf(f);
    return area != nullptr && !area->isHidden() ? area : nullptr;
}

class DiagramFollower : public QObject {
public:
    DiagramFollower(QWidget* client, QWidget* area) : QObject(area), client_(client), area_(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == client_ && event->type() == QEvent::Resize) {
            Follow();
            // The window sets the diagram's top once it has grown.
            QTimer::singleShot(0, this, [this] { Follow(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Follow() {
        const TForm1* window = WindowOf(client_);
        const int top = window != nullptr ? window->Diagram.Top : 0;
        const bool open = window != nullptr && window->Diagram.Open && client_->height() > top;
        if (open) area_->setGeometry(0, top, client_->width(), client_->height() - top);
        area_->setVisible(open);
    }
    QWidget* client_;
    QWidget* area_;
};

void MakeDiagramArea(TForm1& f) {
    auto* area = new QWidget(f.Client);
    area->setObjectName(kDiagramAreaName);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    area->setAttribute(Qt::WA_NoSystemBackground);
    area->setFocusPolicy(Qt::NoFocus);
    area->lower();
    area->hide();
    f.Client->installEventFilter(new DiagramFollower(f.Client, area));
}

class AboutInterface : public QAccessibleWidget {
public:
    explicit AboutInterface(QWidget* about) : QAccessibleWidget(about, QAccessible::Dialog) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* WindowInterfaces(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (className == QLatin1String("TForm2") || className == QLatin1String("FitFinderDialog")) {
        return new AboutInterface(widget);
    }
    const TForm1* window = WindowOf(widget);
    if (window == nullptr) return nullptr;
    if (className == QLatin1String("ClientArea") && widget == window->Client) return new ClientInterface(widget);
    if (className == QLatin1String("QGroupBox") && widget == window->GroupBox2) {
        return new PanelInterface(static_cast<QGroupBox*>(widget));
    }
    if (className == QLatin1String("QLineEdit") && widget == window->Edit1) {
        return new SizeBoxInterface(static_cast<QLineEdit*>(widget));
    }
    if (className == QLatin1String("QPushButton") && widget == window->BitBtn1) {
        return new DiagramButtonInterface(static_cast<QPushButton*>(widget));
    }
    if (className == QLatin1String("QComboBox") && IsInputList(*window, widget)) {
        return new ListInterface(static_cast<QComboBox*>(widget));
    }
    if (className == QLatin1String("QLabel") && PlaceOf(widget).has_value()) {
        return new ValueLabelInterface(static_cast<QLabel*>(widget));
    }
    if (className == QLatin1String("QWidget") && widget == DiagramAreaOf(*window)) return new DiagramInterface(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibility(TForm1& w) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(WindowInterfaces);
    }
    MakeDiagramArea(w);
    // Building a control already asks for its interface (a new text or title is
    // announced), before the window knows which control it is; those interfaces
    // are dropped, so that the next reader gets the window's own.
    std::vector<QObject*> own{w.Client, w.GroupBox2, w.ComboBox1, w.ComboBox2, w.ComboBox3, w.ComboBox4,
                              w.Edit1, w.BitBtn1};
    for (const ValuePlace& place : ValuePlaces(w)) own.push_back(const_cast<QLabel*>(place.value));
    for (QObject* object : own) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        }
    }
    w.Edit1->setAccessibleName(QStringLiteral("Wymiar nominalny"));
    // The side of the first mode's lists follows the radio buttons, also when code sets them.
    QObject::connect(w.RadioButton1, &QAbstractButton::toggled, &w,
                     [&w] { NameTheInputs(w, w.PageControl1->currentIndex()); });
    NameTheInputs(w, w.PageControl1->currentIndex());
    // A closed list's entry: marked selected among its entries, and its text
    // announced as changed, whoever changes it.
    for (QComboBox* list : {w.ComboBox1, w.ComboBox2, w.ComboBox3, w.ComboBox4}) {
        auto shown = std::make_shared<QString>(list->currentText());
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [list, shown] {
            SelectTheCurrentEntry(list);
            QAccessibleTextUpdateEvent changed(list, 0, *shown, list->currentText());
            QAccessible::updateAccessibility(&changed);
            *shown = list->currentText();
        });
    }
    // The diagram button's state follows the diagram.
    QObject::connect(w.BitBtn1, &QAbstractButton::clicked, w.BitBtn1, [&w] {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent changed(w.BitBtn1, checked);
        QAccessible::updateAccessibility(&changed);
    });
}

void NameTheInputs(TForm1& w, int mode) {
    const QString hole = QStringLiteral("Otwór");
    const QString shaft = QStringLiteral("Wałek");
    const QString letter = QStringLiteral(" – litera");
    const QString grade = QStringLiteral(" – klasa");
    const QString field = QStringLiteral(" – pole tolerancji");
    QString names[4] = {hole + letter, hole + grade, shaft + letter, shaft + grade};
    switch (mode) {
        case 0: {
            const QString side = w.RadioButton1->isChecked() ? hole : shaft;
            names[0] = side + letter;
            names[1] = side + grade;
            break;
        }
        case 1:
            // Whichever system is chosen, the first list holds the hole's field, the second the shaft's.
            names[0] = hole + field;
            names[1] = shaft + field;
            break;
        case 3:
            names[0] = QStringLiteral("Klasa tolerancji ogólnej");
            break;
        default:
            break;
    }
    QComboBox* lists[4] = {w.ComboBox1, w.ComboBox2, w.ComboBox3, w.ComboBox4};
    for (int i = 0; i < 4; ++i) {
        if (lists[i]->accessibleName() != names[i]) lists[i]->setAccessibleName(names[i]);
    }
}
