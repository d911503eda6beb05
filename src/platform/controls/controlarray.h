// A control array: elements by index, handlers that get the element's index.
// Elements placed by the window's design (Add) stay until the form is unloaded;
// Load(index) makes a hidden copy of the lowest element at run time, Unload(index)
// removes one of those. An element of an unloaded form counts as gone.
#pragma once

#include "platform/forms.h"
#include "platform/mouse.h"
#include "platform/rterror.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace rt {

template <class T>
class ControlArray {
public:
    ControlArray() = default;
    ControlArray(const ControlArray &) = delete;
    ControlArray &operator=(const ControlArray &) = delete;

    std::function<void(int Index)> Click;
    std::function<void(int Index)> DblClick;
    IndexedMouseHandler MouseDown;
    IndexedMouseHandler MouseMove;
    IndexedMouseHandler MouseUp;

    // Puts a control of the window's design in place as element index.
    T *Add(int index, T *control)
    {
        prune();
        elements_[index] = Entry{QPointer<T>(control), true};
        wire(index, control);
        return control;
    }

    // The element; raises errNoSuchElement when there is none.
    T *operator[](int index) const
    {
        T *c = find(index);
        if (!c)
            Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return c;
    }
    bool Exists(int index) const { return find(index) != nullptr; }

    // A new element at index: same kind, container and properties as the lowest
    // element, hidden.
    T *Load(int index)
    {
        prune();
        if (find(index))
            Raise(errElementLoaded, QStringLiteral("Object already loaded"));
        if (elements_.empty())
            Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        T *first = elements_.begin()->second.control.data();
        T *c = new T(first->parentWidget());
        c->CopyPropertiesFrom(*first);
        c->hide();
        elements_[index] = Entry{QPointer<T>(c), false};
        wire(index, c);
        return c;
    }

    void Unload(int index)
    {
        T *c = find(index);
        if (!c)
            Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        if (elements_[index].design)
            Raise(errCannotUnloadDesign, QStringLiteral("Can't unload controls created at design time"));
        elements_.erase(index);
        c->hide();
        c->deleteLater(); // the element may be running one of its own handlers
    }

    int LBound() const
    {
        for (const auto &[i, e] : elements_)
            if (alive(e))
                return i;
        Raise(errNoSuchElement, QStringLiteral("Control array element doesn't exist"));
    }
    int UBound() const
    {
        for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
            if (alive(it->second))
                return it->first;
        Raise(errNoSuchElement, QStringLiteral("Control array element doesn't exist"));
    }
    int Count() const
    {
        int n = 0;
        for (const auto &[i, e] : elements_)
            n += alive(e) ? 1 : 0;
        return n;
    }
    // The indexes of the elements, ascending.
    std::vector<int> Indexes() const
    {
        std::vector<int> out;
        for (const auto &[i, e] : elements_)
            if (alive(e))
                out.push_back(i);
        return out;
    }

private:
    struct Entry {
        QPointer<T> control;
        bool design = false;
    };
    static bool alive(const Entry &e) { return e.control && !IsUnloaded(e.control.data()); }
    T *find(int index) const
    {
        auto it = elements_.find(index);
        return (it != elements_.end() && alive(it->second)) ? it->second.control.data() : nullptr;
    }
    void prune()
    {
        for (auto it = elements_.begin(); it != elements_.end();)
            it = alive(it->second) ? std::next(it) : elements_.erase(it);
    }
    void wire(int index, T *c)
    {
        c->setIndex(index);
        c->Click = [this, index] {
            if (Click)
                Click(index);
        };
        c->DblClick = [this, index] {
            if (DblClick)
                DblClick(index);
        };
        c->MouseDown = [this, index](int b, int s, double x, double y) {
            if (MouseDown)
                MouseDown(index, b, s, x, y);
        };
        c->MouseMove = [this, index](int b, int s, double x, double y) {
            if (MouseMove)
                MouseMove(index, b, s, x, y);
        };
        c->MouseUp = [this, index](int b, int s, double x, double y) {
            if (MouseUp)
                MouseUp(index, b, s, x, y);
        };
    }

    std::map<int, Entry> elements_;
};

} // namespace rt
