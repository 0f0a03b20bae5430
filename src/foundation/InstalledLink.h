#pragma once
// The hook through which a lower layer asks a higher one (layers reach up
// only this way): the answers the higher layer installs, or, until it does
// and again once it installs nullptr, the interface's own default answers.
//
// Constant-initialised (declare it constinit), so a link installed while
// other globals are made is never reset by this one being made later.
template <class Interface> class CInstalledLink {
public:
    constexpr CInstalledLink() = default;

    void Install(Interface* pAnswers) { m_pInstalled = pAnswers; }
    Interface& Get() { return m_pInstalled ? *m_pInstalled : m_defaults; }

private:
    Interface m_defaults;
    Interface* m_pInstalled = nullptr;
};
