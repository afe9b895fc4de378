#pragma once
// A part filling its own controls from the document hears them back
// (EN_CHANGE as a box's text is set, LVN_ITEMCHANGED as a row is
// selected); those are not the author's edits. The part holds a scope for
// as long as it fills them, and ignores what they say meanwhile, on every
// path out of the fill.

class Refreshing {
public:
    class Scope {
    public:
        explicit Scope(Refreshing& owner) : owner_(owner) { ++owner_.depth_; }
        ~Scope() { --owner_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Refreshing& owner_;
    };

    [[nodiscard]] Scope scope() { return Scope(*this); }
    bool active() const { return depth_ > 0; }

private:
    int depth_ = 0;
};
