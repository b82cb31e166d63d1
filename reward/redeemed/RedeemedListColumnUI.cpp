/*
 * Keeps a copy of the entry and writes four of its texts into the row's labels, passing over a
 * label that is not set.
 */
#include "reward/redeemed/RedeemedListColumnUI.h"

void RedeemedListColumnUI::UpdateInfo(const MockRedeemedCustomer& customer) {
  _customer = customer;
  if (Engine::Text* text = userIdText.Get()) text->SetText(customer.userId);
  if (Engine::Text* text = amountText.Get()) text->SetText(customer.amount);
  if (Engine::Text* text = dateText.Get()) text->SetText(customer.date);
  if (Engine::Text* text = shareText.Get()) text->SetText(customer.share);
}
