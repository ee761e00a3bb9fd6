#include "db/USSHHandles.h"

#include <new>
#include <unistd.h>

TSSHEvent::TSSHEvent(ssh_session session) : FSession(session) {
    FEvent = ssh_event_new();
    if (!FEvent) throw std::bad_alloc();
    if (ssh_event_add_session(FEvent, FSession) != SSH_OK) {
        ssh_event_free(FEvent);
        throw std::bad_alloc();
    }
}

TSSHEvent::~TSSHEvent() {
    ssh_event_remove_session(FEvent, FSession);
    ssh_event_free(FEvent);
}

bool TSSHEvent::Process() {
    return ssh_event_dopoll(FEvent, 0) != SSH_ERROR && ssh_is_connected(FSession);
}

void TFileDescriptor::Reset() noexcept {
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
}
