// The skin engine: the colours of every window of the program, the default look
// or one skin of a store, applied to the whole application at once.
#pragma once
#include <QObject>

class SkinStore;

class SkinData : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefault = -1;

    // Starts with the default look: the style's own colours.
    explicit SkinData(QObject *parent = nullptr);

    // Puts skin n of the store on every window; an index the store does not hold
    // changes nothing.
    void loadFromStore(const SkinStore &store, int index);
    // The index of the skin in use, kDefault for the default look.
    int skinIndex() const { return m_index; }

private:
    int m_index = kDefault;
};
