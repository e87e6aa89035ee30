#pragma once
/// The lazy singleton base of the managers and services: the instance is made on first use,
/// published at once, then its InitData runs once; it lives until the process ends. Because it
/// is published first, an InitData that reaches its own Instance gets the same object, not a
/// second one and not a wait. The rules layer's pools and timed player lie below this layer,
/// and the online services are made by the platform with the peers they talk through; they
/// keep one instance each without this base.
#include <memory>

namespace sol {

class QXInstanceInterface {
public:
    virtual ~QXInstanceInterface() = default;
    virtual void InitData() = 0;
};

/// T derives from QXInstance<T>; a non-public constructor needs `friend class QXInstance<T>;`.
template <class T>
class QXInstance : public QXInstanceInterface {
public:
    static T& Instance() {
        if (!m_instance) {
            m_instance.reset(new T());
            // A failure here reaches the first caller; the instance stays published.
            static_cast<QXInstanceInterface&>(*m_instance).InitData();
        }
        return *m_instance;
    }

    void InitData() override {}  // the base has no data; a manager overrides it
    /// A tear-down hook that nothing in the base calls.
    virtual void DoDestroy() {}

protected:
    QXInstance() = default;

private:
    // Constant-initialised, so no static initialiser runs before main.
    inline static std::unique_ptr<T> m_instance;
};

/// The lighter singleton: made on first use, no initialisation step.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) instance.reset(new T());
        return *instance;
    }

protected:
    Singleton() = default;

private:
    inline static std::unique_ptr<T> instance;
};

}  // namespace sol
