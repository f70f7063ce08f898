// Interrupt 21h: the two DOS calls that manage the interrupt vector table.
#include "platform/services.hpp"

namespace skelmar {

// AH = 25h: vector AL leads to DS:DX from now on. AH = 35h: ES:BX the entry
// of vector AL. Other functions set the carry flag with AX = 1 (invalid
// function): this machine runs no DOS beyond these calls.
void DosService::handle(Machine& m, Registers& r) {
    switch (r.ah()) {
    case 0x25: m.set_vector(r.al(), {r.ds, r.dx}); break;
    case 0x35: {
        const FarPointer p = m.vector(r.al());
        r.es = p.segment;
        r.bx = p.offset;
        break;
    }
    default:
        r.carry_flag = true;
        r.ax = 1;  // invalid function
        break;
    }
}

}  // namespace skelmar
