/*
 * Menus are kept as a tree. Each MenuItem lists its children as entries that point either at a
 * single item or at a MenuArray of indexed elements, and it owns only the children it creates
 * itself through AddItem and AddArray. An array keeps its elements ordered by index. Elements made
 * with Define count as design-time, while those made with Load count as run-time, and only
 * run-time ones can be unloaded. Every popup builds a fresh QMenu from the visible children, takes
 * the choice from either a test responder or the real menu, and runs the chosen item's Click only
 * after the menu is gone. Menu colours live in one process-wide setting that becomes a style
 * sheet.
 */
#include "platform/menus.h"

#include "platform/rterror.h"
#include "platform/screen.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace rt {

// ---- MenuItem ----

MenuItem::MenuItem(const QString &caption, const QString &name)
    : Caption(caption), Name(name), alive_(std::make_shared<char>(0))
{
}

MenuItem::~MenuItem() = default;

// Only a pointer is stored, so the caller keeps ownership and the child must stay alive while this
// item is walked or shown.
MenuItem &MenuItem::Add(MenuItem &child)
{
    children_.push_back(Entry{&child, nullptr});
    return child;
}

MenuArray &MenuItem::Add(MenuArray &array)
{
    children_.push_back(Entry{nullptr, &array});
    return array;
}

MenuItem &MenuItem::AddItem(const QString &caption, const QString &name)
{
    // Each item is held by its own unique_ptr, so the reference returned stays valid as the vector
    // grows.
    ownedItems_.push_back(std::make_unique<MenuItem>(caption, name));
    return Add(*ownedItems_.back());
}

MenuItem &MenuItem::AddSeparator()
{
    // A separator is an item whose caption is "-", and Clickable refuses that caption as a choice.
    return AddItem(QStringLiteral("-"));
}

MenuArray &MenuItem::AddArray(const QString &name)
{
    ownedArrays_.push_back(std::make_unique<MenuArray>(name));
    return Add(*ownedArrays_.back());
}

void MenuItem::RunClick()
{
    // An array element calls the array's shared Click with its own Index, while a lone item calls
    // its own Click.
    if (array_) {
        if (array_->Click) {
            // Copy: the handler may unload this very element.
            auto click = array_->Click;
            click(Index);
        }
    } else if (Click) {
        auto click = Click;
        click();
    }
}

// ---- MenuArray ----

MenuArray::MenuArray(const QString &name) : Name(name) {}

MenuArray::~MenuArray() = default;

MenuItem &MenuArray::Define(int index, const QString &caption)
{
    // A missing index gets a new element. An existing one keeps Checked, Enabled and Visible and
    // only takes the new caption. Either way it becomes design-time, so Unload will refuse it even
    // if Load first created it.
    auto &slot = items_[index];
    if (!slot)
        slot = std::make_unique<MenuItem>(caption, Name);
    else
        slot->Caption = caption;
    slot->Index = index;
    slot->array_ = this;
    slot->runTime_ = false;
    return *slot;
}

void MenuArray::Define(std::initializer_list<QString> captions)
{
    // Indexes run from 0 in list order, so {"File", "Edit"} defines elements 0 and 1.
    int i = 0;
    for (const QString &c : captions)
        Define(i++, c);
}

MenuItem &MenuArray::operator[](int index)
{
    // Unlike Define, a missing index raises an error rather than creating an element.
    auto it = items_.find(index);
    if (it == items_.end())
        Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return *it->second;
}

const MenuItem &MenuArray::operator[](int index) const
{
    auto it = items_.find(index);
    if (it == items_.end())
        Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return *it->second;
}

MenuItem &MenuArray::Load(int index)
{
    // The duplicate check comes before the range check, so an index that is already loaded reports
    // "already loaded".
    if (items_.count(index))
        Raise(errElementLoaded, QStringLiteral("Object already loaded"));
    if (index < 0 || index > 32767)
        Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    auto item = std::make_unique<MenuItem>(QString(), Name);
    // A new element copies its caption and state from the lowest-index element. For example, with
    // elements 0 and 5 present, Load(3) copies from element 0.
    if (!items_.empty()) {
        const MenuItem &first = *items_.begin()->second;
        item->Caption = first.Caption;
        item->Checked = first.Checked;
        item->Enabled = first.Enabled;
        item->Visible = first.Visible;
    }
    item->Index = index;
    item->array_ = this;
    item->runTime_ = true;
    // The reference is taken before the move, and the unique_ptr keeps the element at the same
    // address.
    MenuItem &ref = *item;
    items_[index] = std::move(item);
    return ref;
}

void MenuArray::Unload(int index)
{
    auto it = items_.find(index);
    if (it == items_.end())
        Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    if (!it->second->runTime_)
        Raise(errCannotUnloadDesign, QStringLiteral("Can't unload controls created at design time"));
    // Erasing the element destroys it, so any pointer to it held elsewhere becomes invalid.
    items_.erase(it);
}

int MenuArray::LBound() const
{
    // An empty array has no bounds, so this raises an error instead of returning a value.
    if (items_.empty())
        Raise(errNoSuchElement, QStringLiteral("Control array element doesn't exist"));
    return items_.begin()->first;
}

int MenuArray::UBound() const
{
    if (items_.empty())
        Raise(errNoSuchElement, QStringLiteral("Control array element doesn't exist"));
    return items_.rbegin()->first;
}

std::vector<int> MenuArray::Indexes() const
{
    std::vector<int> out;
    out.reserve(items_.size());
    for (const auto &kv : items_)
        out.push_back(kv.first);
    return out;
}

int MenuArray::FirstChecked() const
{
    // This returns the lowest checked index, or -1 when no element is checked.
    for (const auto &kv : items_)
        if (kv.second->Checked)
            return kv.first;
    return -1;
}

// ---- Walking the tree ----

namespace {

template <class Fn>
void ForEachChild(MenuItem &menu, Fn &&fn)
{
    for (const MenuItem::Entry &e : menu.Children()) {
        if (e.item) {
            fn(*e.item);
        } else if (e.array) {
            // The indexes are copied first and then each element is fetched through operator[], in
            // ascending order.
            for (int i : e.array->Indexes())
                fn((*e.array)[i]);
        }
    }
}

} // namespace

MenuItem *FindMenuItem(MenuItem &menu, const QString &caption)
{
    MenuItem *found = nullptr;
    ForEachChild(menu, [&](MenuItem &item) {
        // Hidden items are skipped along with everything under them. The search is depth-first and
        // the first match wins, so the remaining children are passed over once one is found.
        if (found || !item.Visible)
            return;
        if (item.Caption == caption)
            found = &item;
        else if (item.HasChildren())
            found = FindMenuItem(item, caption);
    });
    return found;
}

// ---- Colours ----

namespace {

struct MenuLook {
    // While set is false no colours have been chosen, and MenuStyleSheet returns an empty string.
    bool set = false;
    MenuColors colors;
};

MenuLook &Look()
{
    // There is one look per process, shared by every menu built from now on.
    static MenuLook look;
    return look;
}

QString Css(WinColor c)
{
    // This gives the colour as "#rrggbb" for the style sheet.
    return ToQColor(c).name(QColor::HexRgb);
}

} // namespace

void SetMenuColors(const MenuColors &colors)
{
    Look().set = true;
    Look().colors = colors;
}

void SetMenuColors(WinColor text, WinColor background, WinColor highlight)
{
    MenuColors c;
    c.Text = text;
    c.Background = background;
    c.Highlight = highlight;
    // Highlighted text takes the background colour and disabled text is a fixed grey. Separators
    // and the border take the highlight colour.
    c.HighlightText = background;
    c.DisabledText = RGB(128, 128, 128);
    c.Separator = highlight;
    c.Border = highlight;
    SetMenuColors(c);
}

void ResetMenuColors()
{
    // This clears set as well, so later menus fall back to the default style.
    Look() = MenuLook{};
}

QString MenuStyleSheet()
{
    if (!Look().set)
        return QString();
    const MenuColors &c = Look().colors;
    // %1 is used again under disabled:selected, so a disabled item under the mouse keeps the plain
    // background instead of the highlight.
    return QStringLiteral("QMenu { background-color: %1; color: %2; border: 1px solid %3; padding: 2px; }"
                          "QMenu::item { background-color: transparent; padding: 3px 24px 3px 22px; }"
                          "QMenu::item:selected { background-color: %4; color: %5; }"
                          "QMenu::item:disabled { color: %6; }"
                          "QMenu::item:disabled:selected { background-color: %1; color: %6; }"
                          "QMenu::separator { height: 1px; background: %7; margin: 3px 4px; }")
        .arg(Css(c.Background), Css(c.Text), Css(c.Border), Css(c.Highlight), Css(c.HighlightText), Css(c.DisabledText),
             Css(c.Separator));
}

// ---- Building the shown menu ----

namespace {

void Fill(QMenu *qmenu, MenuItem &menu, std::vector<ShownMenuEntry> *shown, int depth)
{
    // Visible entries are appended to shown in display order, with each submenu entry placed
    // before its own children and their depth one greater.
    ForEachChild(menu, [&](MenuItem &item) {
        if (!item.Visible)
            return;
        ShownMenuEntry entry;
        entry.caption = item.Caption;
        entry.depth = depth;
        entry.item = &item;
        if (item.IsSeparator()) {
            // A separator gets no action and so carries no item pointer.
            qmenu->addSeparator();
            if (shown)
                shown->push_back(entry);
            return;
        }
        QAction *action = nullptr;
        if (item.HasChildren()) {
            // Only Enabled applies to a submenu; its Checked is not shown.
            QMenu *sub = qmenu->addMenu(item.Caption);
            action = sub->menuAction();
            entry.submenu = true;
            action->setEnabled(item.Enabled);
            entry.enabled = item.Enabled;
            if (shown)
                shown->push_back(entry);
            Fill(sub, item, shown, depth + 1);
        } else {
            action = qmenu->addAction(item.Caption);
            // An item is made checkable only when it is checked, so unchecked items show no check
            // mark.
            action->setCheckable(item.Checked);
            action->setChecked(item.Checked);
            action->setEnabled(item.Enabled);
            entry.checked = item.Checked;
            entry.enabled = item.Enabled;
            if (shown)
                shown->push_back(entry);
        }
        // The action carries the item's address, which PopupMenu casts back after exec.
        action->setData(QVariant::fromValue(static_cast<void *>(&item)));
    });
}

QMenu *Build(MenuItem &menu, QWidget *parent, std::vector<ShownMenuEntry> *shown)
{
    auto *qmenu = new QMenu(parent);
    // The menu is not deleted on close, so the caller owns it; PopupMenu holds it in a unique_ptr.
    qmenu->setAttribute(Qt::WA_DeleteOnClose, false);
    const QString css = MenuStyleSheet();
    if (!css.isEmpty())
        qmenu->setStyleSheet(css);
    Fill(qmenu, menu, shown, 0);
    return qmenu;
}

struct PopupState {
    PopupResponder responder;
    std::vector<PopupRecord> records;
    // While open is true, a second PopupMenu call returns at once without showing anything.
    bool open = false;
};

PopupState &Popups()
{
    static PopupState state;
    return state;
}

// The item behind a chosen action, when it still exists and may be clicked.
MenuItem *Clickable(MenuItem *item, const std::vector<ShownMenuEntry> &shown)
{
    if (!item)
        return nullptr;
    for (const ShownMenuEntry &e : shown) {
        if (e.item == item)
            return (e.enabled && !e.submenu && e.caption != QLatin1String("-")) ? item : nullptr;
    }
    return nullptr;
}

} // namespace

QMenu *BuildQMenu(MenuItem &menu, QWidget *parent)
{
    return Build(menu, parent, nullptr);
}

void PopupMenu(QWidget *form, MenuItem &menu, int flags, double xTwips, double yTwips)
{
    PopupState &state = Popups();
    if (state.open)
        return;

    const QPoint local = TwipsToPixels(xTwips, yTwips);
    const QPoint global = form ? form->mapToGlobal(local) : local;

    // The popup has no parent widget, so that a skinned form's own style sheet does
    // not cascade into it; only the menu colours apply.
    std::vector<ShownMenuEntry> shown;
    std::unique_ptr<QMenu> qmenu(Build(menu, nullptr, &shown));

    MenuItem *chosen = nullptr;
    state.open = true;
    if (state.responder) {
        PopupRecord record;
        record.menu = &menu;
        record.form = form;
        record.globalPx = global;
        record.flags = flags;
        record.entries = shown;
        // The responder is copied so that it can replace itself during the call.
        auto responder = state.responder;
        MenuItem *answer = nullptr;
        try {
            answer = responder(menu, global);
        } catch (...) {
            // Open is cleared before rethrowing so that later popups are not blocked; no record is
            // kept for that popup.
            state.open = false;
            throw;
        }
        chosen = Clickable(answer, shown);
        record.chosen = chosen;
        state.records.push_back(std::move(record));
    } else if (!shown.empty()) {
        QPoint at = global;
        if (flags & (vbPopupMenuCenterAlign | vbPopupMenuRightAlign)) {
            const int w = qmenu->sizeHint().width();
            // For a menu 120 pixels wide at x = 500, right alignment moves it to x = 380 and
            // centring moves it to x = 440.
            at.rx() -= (flags & vbPopupMenuRightAlign) ? w : w / 2;
        }
        // Keep a weak hold on every item: the event loop inside exec() may run code
        // that unloads an element while the menu is open.
        std::vector<std::pair<MenuItem *, std::weak_ptr<void>>> alive;
        for (const ShownMenuEntry &e : shown)
            alive.emplace_back(e.item, e.item->AliveToken());
        QAction *action = qmenu->exec(at);
        if (action) {
            auto *item = static_cast<MenuItem *>(action->data().value<void *>());
            for (const auto &[ptr, token] : alive) {
                // A matching address counts only while its token is alive, so an item unloaded
                // during exec is ignored.
                if (ptr == item && !token.expired()) {
                    chosen = Clickable(item, shown);
                    break;
                }
            }
        }
    }
    // The menu is destroyed and open is cleared before Click runs, so the handler can show another
    // popup.
    qmenu.reset();
    state.open = false;

    // The choice is the user's: an error the item's Click does not deal with ends
    // that handler, not the program's call that showed the menu.
    if (chosen)
        CallHandler([chosen] { chosen->RunClick(); });
}

void PopupMenu(QWidget *form, MenuItem &menu, int flags)
{
    // The cursor is read in global pixels and mapped into the form, because the other overload
    // maps form coordinates back to global ones.
    QPoint p = GetCursorPos();
    if (form)
        p = form->mapFromGlobal(p);
    PopupMenu(form, menu, flags, PixelsToTwips(p.x()), PixelsToTwips(p.y()));
}

void SetPopupResponder(PopupResponder responder)
{
    Popups().responder = std::move(responder);
    // Removing the responder also drops the recorded popups.
    if (!Popups().responder)
        Popups().records.clear();
}

const std::vector<PopupRecord> &PopupRecords()
{
    return Popups().records;
}

void ClearPopupRecords()
{
    Popups().records.clear();
}

} // namespace rt
