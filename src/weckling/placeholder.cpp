// placeholder until the reminder window lands
