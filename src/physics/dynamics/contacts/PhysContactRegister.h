#pragma once
#include <memory>

namespace physics::dynamics::contacts {

class PhysContact;

// The contact kind for one pair of shape types, with its pool of ended contacts.
class PhysContactRegister {
public:
    using CreateFcn = std::unique_ptr<PhysContact> (*)();

    int poolCount = 0;
    PhysContact* pool = nullptr;
    int primary = 0;
    CreateFcn createFcn = nullptr;
};

}  // namespace physics::dynamics::contacts
