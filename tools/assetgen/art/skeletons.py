"""The seven skeletons: JSON and region SVGs."""


def files():
    return {}
