/*
 * Links controllers and bodies many-to-many. Each membership is one heap edge threaded into two
 * doubly linked lists at once: the controller's body list, through nextBody and prevBody, and the
 * body's controller list, through nextController and prevController. Both counts change together.
 */
#include "physics/dynamics/controllers/PhysController.h"

#include "physics/dynamics/PhysBody.h"

namespace physics::dynamics::controllers {

void PhysController::addBody(PhysBody* body) {
    // The edge is pushed onto the head of both lists; adding the same body twice makes two edges.
    auto* edge = new PhysControllerEdge;
    edge->controller = this;
    edge->body = body;
    edge->nextBody = m_bodyList;
    m_bodyList = edge;
    if (edge->nextBody) edge->nextBody->prevBody = edge;
    ++m_bodyCount;
    edge->nextController = body->m_controllerList;
    body->m_controllerList = edge;
    if (edge->nextController) edge->nextController->prevController = edge;
    ++body->m_controllerCount;
}

void PhysController::removeBody(PhysBody* body) {
    PhysControllerEdge* edge = body->m_controllerList;
    while (edge && edge->controller != this) edge = edge->nextController;
    if (!edge) return;
    if (edge->prevBody) edge->prevBody->nextBody = edge->nextBody;
    if (edge->nextBody) edge->nextBody->prevBody = edge->prevBody;
    if (edge->nextController) edge->nextController->prevController = edge->prevController;
    if (edge->prevController) edge->prevController->nextController = edge->nextController;
    if (m_bodyList == edge) m_bodyList = edge->nextBody;
    if (body->m_controllerList == edge) body->m_controllerList = edge->nextController;
    --body->m_controllerCount;
    --m_bodyCount;
    // Both lists are unlinked before the edge is freed.
    delete edge;
}

// Each removal unlinks the current head, so the loop ends when the list is empty.
void PhysController::clear() {
    while (m_bodyList) removeBody(m_bodyList->body);
}

}  // namespace physics::dynamics::controllers
