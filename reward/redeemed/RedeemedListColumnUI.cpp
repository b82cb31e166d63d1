#include "reward/redeemed/RedeemedListColumnUI.h"

void RedeemedListColumnUI::UpdateInfo(const MockRedeemedCustomer& customer) {
  _customer = customer;
  if (Engine::Text* text = userIdText.Get()) text->text = customer.userId;
  if (Engine::Text* text = amountText.Get()) text->text = customer.amount;
  if (Engine::Text* text = dateText.Get()) text->text = customer.date;
  if (Engine::Text* text = shareText.Get()) text->text = customer.share;
}
