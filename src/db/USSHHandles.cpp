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
    // The poll's own result is not the verdict: an interrupted poll reports an error too.
    // The session's status says whether the server is still there.
    ssh_event_dopoll(FEvent, 0);
    return ssh_is_connected(FSession) && !(ssh_get_status(FSession) & (SSH_CLOSED | SSH_CLOSED_ERROR));
}

void TFileDescriptor::Reset() noexcept {
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
}
