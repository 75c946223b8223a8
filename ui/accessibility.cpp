#include "ui/accessibility.h"

#include "platform/form_window.h"
#include "ui/controls.h"
#include "ui/help_picture.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <algorithm>
#include <array>

namespace tintwell {

namespace {

constexpr char kHiddenProperty[] = "hiddenFromScreenReaders";

bool isHidden(const QWidget* widget) { return widget->property(kHiddenProperty).toBool(); }

// A widget whose children marked hidden are left out: screen readers neither list, reach nor
// read them.
class ContentAccessible : public QAccessibleWidget {
public:
    explicit ContentAccessible(QWidget* widget, QAccessible::Role role = QAccessible::Client)
        : QAccessibleWidget(widget, role)
    {
    }

    int childCount() const override { return int(content().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = content();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(content().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    // The children Qt lists, less the hidden ones.
    QList<QWidget*> content() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<QFocusFrame*>(child) && !isHidden(child))
                children.append(child);
        }
        return children;
    }
};

// The text interface's parts that every text of the program has alike: one run of attributes
// over the whole text. (Qt's own line edit gives each offset an empty run, and Orca then drops a
// line's last character.)
class WholeTextAttributes : public QAccessibleTextInterface {
public:
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int count = characterCount();
        *startOffset = offset >= 0 && offset < count ? 0 : offset;
        *endOffset = offset >= 0 && offset < count ? count : offset;
        return {};
    }
    void scrollToSubstring(int, int) override {}
};

// A locked box: its text, caret and selection as the box has them.
class LockedBoxAccessible final : public QAccessibleWidget, public WholeTextAttributes {
public:
    explicit LockedBoxAccessible(LockedBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() && !box()->selectedByTab() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString text = box()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // The box tells where its caret is, scrolling and alignment included, as a rectangle that
        // reaches a few pixels to either side of it; the character is measured from there.
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(box()->font());
        const int left = caret.x() + caret.width() / 2 - metrics.horizontalAdvance(text.left(box()->cursorPosition()))
                         + metrics.horizontalAdvance(text.left(offset));
        const QRect glyph(left, caret.y(), metrics.horizontalAdvance(text.at(offset)), caret.height());
        return QRect(box()->mapToGlobal(glyph.topLeft()), glyph.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inside = box()->mapFromGlobal(point);
        if (!box()->rect().contains(inside))
            return -1;
        // The box gives the caret place nearest the point, which may lie after the character.
        const int nearest = box()->cursorPositionAt(inside);
        for (const int offset : {nearest, nearest - 1}) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }

private:
    LockedBox* box() const { return static_cast<LockedBox*>(widget()); }
};

// A colour bar: its value, and the description it holds.
class ChannelScrollBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ChannelScrollBarAccessible(ChannelScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Description: return bar()->description();
        case QAccessible::Value: return QString::number(bar()->value());
        default: return QAccessibleWidget::text(kind);
        }
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    ChannelScrollBar* bar() const { return static_cast<ChannelScrollBar*>(widget()); }
};

// One of the status line's two messages: the text the line shows, where it shows it, or what it
// announces without showing it.
class StatusMessageAccessible final : public QAccessibleObject {
public:
    explicit StatusMessageAccessible(StatusMessage* message) : QAccessibleObject(message) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(line()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return {};
        return shown() ? line()->text() : line()->announcement();
    }
    QRect rect() const override
    {
        if (!shown())
            return {};
        const QRect area = line()->textRect();
        return QRect(line()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !shown() || !line()->isVisible();
        return state;
    }

private:
    StatusLine* line() const { return static_cast<StatusLine*>(object()->parent()); }
    bool shown() const { return object() == line()->message(); }
};

// The status line as a status bar that holds its two messages.
class StatusLineAccessible final : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(StatusLine* line) : QAccessibleWidget(line, QAccessible::StatusBar) {}

    int childCount() const override { return int(messages().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto children = messages();
        return index >= 0 && index < int(children.size()) ? QAccessible::queryAccessibleInterface(children[index])
                                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto children = messages();
        const auto found = child ? std::find(children.begin(), children.end(), child->object()) : children.end();
        return found == children.end() ? -1 : int(found - children.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* shown = child(0);
        return shown && shown->rect().contains(x, y) ? shown : nullptr;
    }

private:
    std::array<QObject*, 2> messages() const
    {
        const auto* line = static_cast<StatusLine*>(widget());
        return {line->message(), line->announcer()};
    }
};

// The help's rows as read-only text with a caret, focusable though Tab passes it by.
class HelpPictureAccessible final : public QAccessibleWidget, public WholeTextAttributes {
public:
    explicit HelpPictureAccessible(help::HelpPicture* picture) : QAccessibleWidget(picture, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    int cursorPosition() const override { return picture()->caret(); }
    void setCursorPosition(int position) override { picture()->setCaret(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return picture()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(picture()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QRect box = picture()->characterRect(offset);
        return box.isNull() ? box : QRect(picture()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return picture()->offsetAt(picture()->mapFromGlobal(point));
    }

private:
    help::HelpPicture* picture() const { return static_cast<help::HelpPicture*>(widget()); }
};

// A change of what a table shows: its cells' texts or its rows.
bool changesTheFigures(const QAccessibleEvent& event)
{
    switch (event.type()) {
    case QAccessible::TableModelChanged:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated: return true;
    default: return false;
    }
}

QAccessible::UpdateHandler passOn = nullptr;

void tellScreenReaders(QAccessibleEvent* event)
{
    if (!screenReadersHear(*event))
        return;
    if (passOn) {
        passOn(event);
        return;
    }
    // With no handler installed, Qt hands the event to the desktop's accessibility bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellScreenReaders);
}

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    // Qt asks for each class of the object in turn, the most derived first.
    const auto is = [&className](const char* name) { return className == QLatin1StringView(name); };
    if (is("tintwell::StatusMessage"))
        return new StatusMessageAccessible(static_cast<StatusMessage*>(object));
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (is("tintwell::frmAbout"))
        return new ContentAccessible(widget, QAccessible::Dialog);
    if (is("tintwell::FormWindow") || is("tintwell::frmReadability"))
        return new ContentAccessible(widget, QAccessible::Window);
    if (is("tintwell::ChannelScrollBar"))
        return new ChannelScrollBarAccessible(static_cast<ChannelScrollBar*>(widget));
    if (is("tintwell::LockedBox"))
        return new LockedBoxAccessible(static_cast<LockedBox*>(widget));
    if (is("tintwell::StatusLine"))
        return new StatusLineAccessible(static_cast<StatusLine*>(widget));
    if (is("tintwell::PanelFrame"))
        return new ContentAccessible(widget, QAccessible::Grouping);
    if (is("tintwell::help::HelpPicture"))
        return new HelpPictureAccessible(static_cast<help::HelpPicture*>(widget));
    // Plain containers, such as the inside of a window that holds decoration.
    if (is("QWidget"))
        return new ContentAccessible(widget);
    return nullptr;
}

}  // namespace

// A locked box that does not have the focus tells screen readers nothing of its text changing. The
// bars change boxes many times a second while a key is held on them or the thumb dragged; Orca,
// which reads a box's text when the box takes the focus, would fall so far behind that it drops
// what does matter, such as the contrast announced once the bar settles. A table of figures changes
// as often while a bar is dragged, and is read where the user goes in it.
bool screenReadersHear(const QAccessibleEvent& event)
{
    if (qobject_cast<const FiguresTable*>(event.object()))
        return !changesTheFigures(event);
    switch (event.type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved: break;
    default: return true;
    }
    const auto* box = qobject_cast<const LockedBox*>(event.object());
    return !box || box->hasFocus();
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        passOn = QAccessible::installUpdateHandler(tellScreenReaders);
        return true;
    }();
    Q_UNUSED(installed);
}

void hideFromScreenReaders(QWidget* decoration) { decoration->setProperty(kHiddenProperty, true); }

}  // namespace tintwell
