#include "ui/items/DlgQiAlchemy.h"

#include "network/msg/MsgFightPower.h"

namespace {

constexpr int FIGHTPOWER_FUSION = 5;
constexpr char kQiAlchemyEffect[] = "qialchemy";

} // namespace

bool CDlgQiAlchemy::SendFusion() {
    if (m_idSlotItem == 0)
        return false;
    m_strEffect = kQiAlchemyEffect;
    CMsgFightPower msg;
    return msg.Create(FIGHTPOWER_FUSION, m_idSlotItem, 0) && msg.Send();
}
